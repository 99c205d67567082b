#pragma once
// Windows-1252, the code page of RTF text unless the text names another
// (and of the tables): bytes 0x80 to 0x9F hold the quotes, dashes and the
// euro sign; the rest is Latin-1.

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace platform::rtf {

// The character of byte `b` (0xFFFD for the five bytes 1252 leaves unused).
char16_t fromCp1252(unsigned char b);
// The byte of `c`, when 1252 has it.
std::optional<unsigned char> toCp1252(char16_t c);

// A memo holds RTF decoded from the table's code page, 1252: these give the
// RTF bytes back, and the text a memo stores for RTF bytes. A character
// 1252 has no byte for becomes '?'.
QByteArray encodeCp1252(const QString &text);
QString decodeCp1252(const QByteArray &bytes);

} // namespace platform::rtf
