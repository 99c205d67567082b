#pragma once
// The optical (CD, DVD) drives the system lists, and how the desktop's file
// manager is asked to open one.

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::os {

struct Volume {
    QString root;       // where it is mounted ("/media/cdrom", "D:/")
    QString device;     // "/dev/sr0"
    QString fileSystem; // "iso9660", "udf", "CDFS"
};

// The mounted volumes as the system lists them.
std::vector<Volume> mountedVolumes();
// The roots of those that are optical discs, in the order listed.
QStringList opticalRoots(const std::vector<Volume> &volumes);
// The command that opens `root` in the file manager ("explorer D:\" on
// Windows, "xdg-open /media/cdrom" elsewhere).
QString fileManagerCommand(const QString &root);

} // namespace platform::os
