#pragma once
// The xBase notions of an empty text and of trimming that the report texts
// and their pages share: a text of nothing but blanks, tabs and line ends
// counts as empty, and trimming takes blanks only, so a letter's line breaks
// at its ends survive.

#include <QString>

namespace common {

// Nothing, or nothing but blanks, tabs, carriage returns and line feeds.
bool isBlankText(const QString &text);
// ALLTRIM: the text without the blanks at its start and end.
QString alltrim(const QString &text);

} // namespace common
