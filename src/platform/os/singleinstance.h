#pragma once
// One running program per user: the first instance listens on a local socket
// named after a marker; a later instance finds it listening, asks it to come
// to the front and is told to quit before it touches anything. The socket
// lives in the user's runtime folder, so the rule holds per user logon, and a
// socket left behind by a crash is taken over.

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform::os {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `marker`: the program's launch caption with its blanks removed.
    explicit SingleInstance(const QString &marker, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The marker of a caption: every blank removed.
    static QString markerOf(const QString &caption);
    // Where the socket of a marker lives (the user's runtime folder).
    static QString socketPath(const QString &marker);

    // True when this is the only instance (it now listens); false when another
    // instance runs: that one has been asked to come to the front.
    bool claim();

signals:
    // A later instance asked this one to come to the front.
    void activationRequested();

private:
    bool askRunningInstance();
    void serve();

    QString path_;
    QLocalServer *server_ = nullptr;
};

} // namespace platform::os
