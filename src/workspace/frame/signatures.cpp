#include "workspace/frame/signatures.h"

#include <QDir>

namespace workspace::frame {

namespace {
std::string field(int slot)
{
    return "sig" + std::to_string(slot);
}
} // namespace

void signaturePicked(store::Session &session, int slot, const QString &path)
{
    if (path.trimmed().isEmpty())
        return;
    platform::dbf::Cursor &prefs = session.area("preferences");
    if (prefs.atRow())
        prefs.replace(field(slot), QDir::toNativeSeparators(path.trimmed()));
}

void removeSignature(store::Session &session, int slot)
{
    platform::dbf::Cursor &prefs = session.area("preferences");
    if (prefs.atRow())
        prefs.replace(field(slot), QString());
}

} // namespace workspace::frame
