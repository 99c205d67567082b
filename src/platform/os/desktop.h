#pragma once
// What the desktop offers beyond Qt: the program registered for a kind of
// file (the start-up's office probes ask for the word processor, spreadsheet
// and mail programs this way).

#include <QString>

namespace platform::os {

// The desktop entry of the default program for a MIME type (for example
// "libreoffice-writer.desktop"), or empty text when none is registered or the
// desktop cannot be asked.
QString defaultApplication(const QString &mimeType);

} // namespace platform::os
