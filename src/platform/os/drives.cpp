#include "platform/os/drives.h"

#include <QDir>
#include <QStorageInfo>

namespace platform::os {

std::vector<Volume> mountedVolumes()
{
    std::vector<Volume> out;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes())
        out.push_back({s.rootPath(), QString::fromLocal8Bit(s.device()), QString::fromLocal8Bit(s.fileSystemType())});
    return out;
}

QStringList opticalRoots(const std::vector<Volume> &volumes)
{
    QStringList out;
    for (const Volume &v : volumes) {
        const QString fs = v.fileSystem.toLower();
        const QString device = QDir::fromNativeSeparators(v.device);
        const bool optical = fs == "iso9660" || fs == "udf" || fs == "cdfs" || device.startsWith("/dev/sr") ||
                             device.startsWith("/dev/cdrom") || device.startsWith("/dev/dvd");
        if (optical && !v.root.isEmpty())
            out << v.root;
    }
    return out;
}

QString fileManagerCommand(const QString &root)
{
#ifdef Q_OS_WIN
    return "explorer " + QDir::toNativeSeparators(root);
#else
    return "xdg-open " + root;
#endif
}

} // namespace platform::os
