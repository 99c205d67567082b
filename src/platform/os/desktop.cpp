#include "platform/os/desktop.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform::os {

QString defaultApplication(const QString &mimeType)
{
    const QString tool = QStandardPaths::findExecutable("xdg-mime");
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {"query", "default", mimeType});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace platform::os
