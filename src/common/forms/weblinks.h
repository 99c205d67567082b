#pragma once
// Web addresses in the program's edit boxes (picture captions, addendum
// texts) show as links, and a Ctrl+click follows the one under the mouse, as
// links in an edit box do.

#include <QString>

class QTextDocument;

namespace common::forms {

// Underlines the web addresses of `document` in the colour of links, as they are typed.
void showWebLinks(QTextDocument *document);
// The web address of `text` that `position` stands in, or empty text.
QString webAddressAt(const QString &text, int position);

} // namespace common::forms
