#pragma once
// What the tools that close every table to copy files share: the work run
// with the tables reopened whatever happens, and the room a zip needs on the
// disk the user picked.

#include "common/errors.h"
#include "platform/zip/zip.h"
#include "store/opening.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <vector>

namespace exchange {

// Runs `work` with every table closed; the tables are open again afterwards,
// also when it fails (the failure then goes on). A shutdown goes straight through.
template <typename Work>
auto reopening(store::Session &session, const store::Places &places, Work work)
{
    session.closeAll();
    try {
        auto result = work();
        store::reopen(session, places, false);
        return result;
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (...) {
        store::reopen(session, places, false);
        throw;
    }
}

inline bool roomFor(const QString &folder, qint64 bytes)
{
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() >= bytes;
}

// The bytes the entries' files hold.
inline qint64 sizeOf(const std::vector<platform::zip::Entry> &entries)
{
    qint64 total = 0;
    for (const platform::zip::Entry &e : entries)
        total += QFileInfo(e.source).size();
    return total;
}

} // namespace exchange
