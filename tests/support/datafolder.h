#pragma once
// A scratch home for tests: Documents and Pictures folders, a network
// configuration path that does not exist unless a test writes it, the
// installation folder the build laid down, a session of its own and a messages
// service that records. Nothing touches the real home.

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "store/places.h"
#include "store/session.h"

#include "qtprinting.h"

#include <QTemporaryDir>

namespace testsupport {

class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome &) = delete;
    ScratchHome &operator=(const ScratchHome &) = delete;

    QString path(const QString &relative = {}) const;
    store::Places places;
    store::Session session;
    common::RecordingMessages messages;

    // Chooses the data folder and runs the first-run copy, as start-up does.
    void firstRun();
    // The data folder with `relative` appended.
    QString data(const QString &relative) const;

private:
    QTemporaryDir dir_;
    common::Messages *previous_ = nullptr;
};

// The texts of the messages shown so far, in order.
QStringList texts(const common::RecordingMessages &m);
QByteArray readAll(const QString &path);

} // namespace testsupport
