#pragma once
// Runs objects_peer (peer.cpp), or another program of its kind, the second
// workstation of the cross-process tests, and reads its answers with a deadline.

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>

namespace objtest {

class PeerProcess {
public:
    static constexpr int kWaitMs = 15000;

    // Another workstation program of the same arguments.
    PeerProcess(const QString &program, const QString &datafolder, const QString &appraisal, const QStringList &action)
    {
        p_.setProgram(program);
        p_.setArguments(QStringList{datafolder, appraisal} + action);
        p_.start();
    }
#ifdef TV_OBJECTS_PEER
    PeerProcess(const QString &datafolder, const QString &appraisal, const QStringList &action)
        : PeerProcess(QStringLiteral(TV_OBJECTS_PEER), datafolder, appraisal, action)
    {
    }
#endif
    ~PeerProcess()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.closeWriteChannel();
            if (!p_.waitForFinished(kWaitMs)) {
                p_.kill();
                p_.waitForFinished(kWaitMs);
            }
        }
    }
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    // The next line the peer prints (an explanation in brackets when it
    // ends or says nothing before the deadline).
    QString line()
    {
        QDeadlineTimer deadline(kWaitMs);
        for (;;) {
            if (p_.canReadLine())
                return QString::fromUtf8(p_.readLine()).trimmed();
            if (p_.state() == QProcess::NotRunning && !p_.canReadLine())
                return "(the peer ended: " + QString::fromUtf8(p_.readAllStandardError()) + ")";
            if (deadline.hasExpired())
                return QStringLiteral("(no answer from the peer)");
            p_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    // Written through at once, so two peers told in a row start together.
    void say(const QByteArray &text)
    {
        p_.write(text + '\n');
        p_.waitForBytesWritten(kWaitMs);
    }

private:
    QProcess p_;
};

} // namespace objtest
