#pragma once
// Text in a table is stored in the table's code page (the header's code page
// mark) and handed out as Unicode. New tables are Windows-1252.
//
// Every mark xBase defines is known. Each code page's conversion is built
// once for the program (a table of the 256 bytes for the single-byte pages)
// and each table keeps its own converters for the double-byte Asian pages,
// so converting a value never builds a converter.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace platform::dbf {

constexpr uint8_t kCodePage1252 = 0x03;

class CodePage {
public:
    // A mark that is not known (see known()) reads as Windows-1252; the table
    // engine refuses such a table before it makes one of these.
    explicit CodePage(uint8_t mark = kCodePage1252);
    // True when xBase defines the mark (0x00, "none given", reads as Windows-1252).
    static bool known(uint8_t mark);
    // Text in UTF-8 under the mark 0 ("none given"), as some programs write it;
    // mark() stays 0, so a table keeps the mark it came with.
    static CodePage utf8();
    bool isUtf8() const { return utf8_; }
    // True when `bytes` are UTF-8; `nonAscii` is set when a character past
    // ASCII was seen. With `full` (the value fills its fixed-width column) a
    // character cut short at the very end is allowed: the column may have
    // ended inside it.
    static bool looksUtf8(const char *bytes, int length, bool full, bool *nonAscii);
    // The Windows code page number the mark stands for (850, 1251, ...); 0 when unknown.
    static int number(uint8_t mark);
    // False when this system has no converter for a known mark's code page.
    bool available() const { return available_; }

    uint8_t mark() const { return mark_; }
    QString decode(const char *data, int length) const;
    // The same into `out`, whose storage is used again when it is large enough.
    void decode(const char *data, int length, QString &out) const;
    // A character the code page cannot hold becomes '?', as other xBase tools do;
    // `lossy` is set so the caller can refuse instead.
    std::string encode(const QString &text, bool *lossy = nullptr) const;
    // The same into `out`, whose storage is used again: a run of writes that
    // keeps one string allocates nothing per value.
    void encode(const QString &text, std::string &out, bool *lossy = nullptr) const;
    // Writes ASCII text, one byte a character, straight to `out` (room for
    // text.size() bytes), as every page but UTF-8 and the multi-byte ones
    // stores it. False when the text is not all ASCII or the page stores it
    // otherwise: `out` then holds nothing of use and encode() must do.
    bool narrowAscii(const QString &text, char *out) const;

    struct Page;
    struct Converters;

private:
    uint8_t mark_;
    bool available_ = true;
    bool utf8_ = false;
    const Page *page_ = nullptr;            // a single-byte page other than Windows-1252
    std::shared_ptr<Converters> multi_;     // a double-byte page
};

} // namespace platform::dbf
