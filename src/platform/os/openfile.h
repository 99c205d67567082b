#pragma once
// Hands a file to the program the desktop associates with its kind (the
// desktop's own program chooser, where it has one, takes a kind nothing is
// associated with). The file goes as a file URL, never as command text, so
// nothing in its name can become part of a command; the program is not
// waited for.

#include <QString>
#include <QUrl>

#include <functional>

namespace platform::os {

// False when the desktop could not open it.
bool openWithDesktop(const QString &path);

// Tests install an opener that records the URLs; an empty one puts the
// desktop back. Returns the opener it replaces.
using DesktopOpener = std::function<bool(const QUrl &)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

} // namespace platform::os
