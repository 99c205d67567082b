#pragma once
// Windows-1252, the code page of RTF text unless the text names another
// (and of the tables): bytes 0x80 to 0x9F hold the quotes, dashes and the
// euro sign; the rest is Latin-1.

#include <QChar>

#include <optional>

namespace platform::rtf {

// The character of byte `b` (0xFFFD for the five bytes 1252 leaves unused).
char16_t fromCp1252(unsigned char b);
// The byte of `c`, when 1252 has it.
std::optional<unsigned char> toCp1252(char16_t c);

} // namespace platform::rtf
