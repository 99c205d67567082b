#pragma once
// Web and mail addresses inside the text of a box (a client's web site, a
// note), shown as links the user can follow. Only http, https and mailto
// addresses are links: a stored "javascript:" or "file:" text stays text, so
// nothing typed into a record can run or open anything but a page or a mail.

#include <QString>
#include <QUrl>

namespace practice {

// The text as HTML: escaped, with every address made a link; "www." without
// a scheme becomes https.
QString linkifiedHtml(const QString &text);

// The web and mail addresses of a text, one after another (two blanks
// apart), for a box that shows them as links.
QString addressesIn(const QString &text);

// True for the addresses the program opens: http, https and mailto.
bool isOpenableLink(const QUrl &url);

} // namespace practice
