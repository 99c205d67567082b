#include "platform/os/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform::os {

namespace {
// Each wait has a deadline: a running instance that does not answer in time
// is taken as busy, and this instance still quits.
constexpr int kConnectMs = 1000;
constexpr int kReplyMs = 2000;
const QByteArray kActivate = "activate\n";
const QByteArray kDone = "done\n";
} // namespace

SingleInstance::SingleInstance(const QString &marker, QObject *parent)
    : QObject(parent), path_(socketPath(marker))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::markerOf(const QString &caption)
{
    QString m = caption;
    m.remove(' ');
    return m;
}

QString SingleInstance::socketPath(const QString &marker)
{
#ifdef Q_OS_WIN
    // Named pipes have a namespace of their own, per logon session.
    return marker;
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(marker + ".instance");
#endif
}

bool SingleInstance::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kReplyMs);
    // The reply says the window was raised; without it the running instance
    // is busy (a modal window, a long step), and it still owns the data.
    socket.waitForReadyRead(kReplyMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::claim()
{
    if (askRunningInstance())
        return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        // Nobody answered, so a socket file left by a crashed instance is in
        // the way: remove it and listen again. When another instance started
        // in the meantime, ask it instead.
        if (askRunningInstance()) {
            delete server_;
            server_ = nullptr;
            return false;
        }
        QLocalServer::removeServer(path_);
        if (!server_->listen(path_)) {
            // No socket can be had (a read-only runtime folder): run without
            // the guard rather than refuse to start.
            delete server_;
            server_ = nullptr;
            return true;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::serve);
    return true;
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            if (line == kActivate) {
                emit activationRequested();
                socket->write(kDone);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace platform::os
