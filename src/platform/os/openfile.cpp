#include "platform/os/openfile.h"

#include <QDesktopServices>

namespace platform::os {

namespace {

bool systemOpen(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

DesktopOpener &opener()
{
    static DesktopOpener o = systemOpen;
    return o;
}

} // namespace

bool openWithDesktop(const QString &path)
{
    return opener()(QUrl::fromLocalFile(path));
}

DesktopOpener setDesktopOpener(DesktopOpener o)
{
    DesktopOpener old = opener();
    opener() = o ? std::move(o) : DesktopOpener(systemOpen);
    return old;
}

} // namespace platform::os
