#include "platform/dbf/codepage.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <map>
#include <mutex>
#include <unordered_map>

namespace platform::dbf {

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the page is Latin-1. The five
// unassigned bytes map to themselves so that no byte is lost on a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char16_t, char> &reverseHigh()
{
    static const std::unordered_map<char16_t, char> map = [] {
        std::unordered_map<char16_t, char> m;
        for (int i = 0; i < 32; ++i)
            m[kHigh[size_t(i)]] = char(0x80 + i);
        return m;
    }();
    return map;
}

// Two DOS pages no converter library carries: code page 437 with its bytes
// 0x80..0xAF replaced by Czech and Slovak letters (Kamenický) or by Polish
// ones (Mazovia).
constexpr std::array<char16_t, 48> kKamenicky = {
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D, 0x011B, 0x011A, 0x0139, 0x00CD,
    0x013E, 0x013A, 0x00C4, 0x00C1, 0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x0148, 0x0147, 0x016E, 0x00D4, 0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB};
constexpr std::array<char16_t, 48> kMazovia = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x0107, 0x00C4, 0x0104, 0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9,
    0x015A, 0x00D6, 0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192, 0x0179, 0x017B, 0x00F3, 0x00D3,
    0x0144, 0x0143, 0x017A, 0x017C, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB};

// The code page of every mark xBase defines (dBase and FoxPro language drivers).
int numberOf(uint8_t mark)
{
    switch (mark) {
    case 0x00: case 0x03: case 0x57: case 0x58: case 0x59: return 1252;
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15:
    case 0x18: case 0x19: case 0x1B: return 437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16:
    case 0x1A: case 0x1D: case 0x25: case 0x37: return 850;
    case 0x04: return 10000;
    case 0x08: case 0x17: case 0x66: return 865;
    case 0x13: case 0x7B: return 932;
    case 0x1C: case 0x6C: return 863;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87: return 852;
    case 0x24: return 860;
    case 0x26: case 0x65: return 866;
    case 0x4D: case 0x7A: return 936;
    case 0x4E: case 0x79: return 949;
    case 0x4F: case 0x78: return 950;
    case 0x50: case 0x7C: return 874;
    case 0x67: return 861;
    case 0x68: return 895;
    case 0x69: return 620;
    case 0x6A: case 0x86: return 737;
    case 0x6B: case 0x88: return 857;
    case 0x7D: return 1255;
    case 0x7E: return 1256;
    case 0x96: return 10007;
    case 0x97: return 10029;
    case 0x98: return 10006;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    default: return 0;
    }
}

// The converter's name for a code page.
const char *codecName(int number)
{
    switch (number) {
    case 437: case 895: case 620: return "IBM437";
    case 737: return "IBM737";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 857: return "IBM857";
    case 860: return "IBM860";
    case 861: return "IBM861";
    case 863: return "IBM863";
    case 865: return "IBM865";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "windows-936";
    case 949: return "windows-949";
    case 950: return "windows-950";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 10000: return "macintosh";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurroman";
    default: return nullptr;
    }
}

bool doubleByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950;
}

} // namespace

struct CodePage::Page {
    std::array<char16_t, 256> decode{};
    std::unordered_map<char16_t, char> encode; // the bytes 0x80..0xFF
};

struct CodePage::Converters {
    QStringDecoder decoder;
    QStringEncoder encoder;
};

namespace {

// One table per single-byte code page for the whole program; nullptr when the
// system has no converter for it.
const CodePage::Page *pageFor(int number)
{
    static std::mutex lock;
    static std::map<int, std::unique_ptr<CodePage::Page>> pages;
    std::lock_guard<std::mutex> guard(lock);
    auto it = pages.find(number);
    if (it != pages.end())
        return it->second.get();
    std::unique_ptr<CodePage::Page> page;
    QStringDecoder dec(codecName(number));
    if (dec.isValid()) {
        page = std::make_unique<CodePage::Page>();
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = dec.decode(QByteArrayView(&byte, 1));
            dec.resetState();
            page->decode[size_t(b)] = s.size() == 1 ? s[0].unicode() : char16_t(0xFFFD);
        }
        const std::array<char16_t, 48> *own = number == 895 ? &kKamenicky : number == 620 ? &kMazovia : nullptr;
        if (own)
            for (size_t i = 0; i < own->size(); ++i)
                page->decode[0x80 + i] = (*own)[i];
        for (int b = 0xFF; b >= 0x80; --b) // the lowest byte wins where two give one character
            if (page->decode[size_t(b)] != 0xFFFD)
                page->encode[page->decode[size_t(b)]] = char(b);
    }
    return (pages[number] = std::move(page)).get();
}

} // namespace

CodePage CodePage::utf8()
{
    CodePage cp(0x00);
    cp.utf8_ = true;
    return cp;
}

bool CodePage::looksUtf8(const char *bytes, int length, bool full, bool *nonAscii)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    for (int i = 0; i < length;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        int j = 1;
        for (; j <= more && i + j < length; ++j) {
            if ((b[i + j] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b[i + j] & 0x3F);
        }
        if (j <= more) // cut short by the end of the value
            return full;
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        *nonAscii = true;
        i += more + 1;
    }
    return true;
}

bool CodePage::known(uint8_t mark)
{
    return numberOf(mark) != 0;
}

int CodePage::number(uint8_t mark)
{
    return numberOf(mark);
}

CodePage::CodePage(uint8_t mark) : mark_(mark)
{
    const int n = numberOf(mark);
    if (n == 0 || n == 1252)
        return;
    if (doubleByte(n)) {
        auto c = std::make_shared<Converters>();
        c->decoder = QStringDecoder(codecName(n));
        c->encoder = QStringEncoder(codecName(n));
        available_ = c->decoder.isValid() && c->encoder.isValid();
        if (available_)
            multi_ = std::move(c);
        return;
    }
    page_ = pageFor(n);
    available_ = page_ != nullptr;
}

namespace {
// Windows-1252 as a table of the 256 bytes.
const std::array<char16_t, 256> &table1252()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = b >= 0x80 && b < 0xA0 ? kHigh[size_t(b - 0x80)] : char16_t(b);
        return t;
    }();
    return table;
}
} // namespace

QString CodePage::decode(const char *data, int length) const
{
    QString out;
    decode(data, length, out);
    return out;
}

void CodePage::decode(const char *data, int length, QString &out) const
{
    if (utf8_) {
        out = QString::fromUtf8(data, length);
        return;
    }
    if (multi_) {
        multi_->decoder.resetState(); // a damaged value may end inside a character
        out = multi_->decoder.decode(QByteArrayView(data, length));
        return;
    }
    const char16_t *table = page_ ? page_->decode.data() : table1252().data();
    out.resize(length); // keeps the storage when it is ours and large enough
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    for (int i = 0; i < length; ++i)
        o[i] = table[in[i]];
}

std::string CodePage::encode(const QString &text, bool *lossy) const
{
    std::string out;
    encode(text, out, lossy);
    return out;
}

bool CodePage::narrowAscii(const QString &text, char *o) const
{
    if (utf8_ || multi_)
        return false;
    const qsizetype n = text.size();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    uint64_t all = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen at a time where the processor has the instructions: a
    // character past 255 saturates in the narrowing, but it is past ASCII
    // too, so the answer is false all the same. Most texts are short, so
    // what is left over goes as one more sixteen or eight ending at the
    // text's end, over characters done already, rather than one by one.
    __m128i seen = _mm_setzero_si128();
    auto sixteen = [&](qsizetype at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + at + 8));
        seen = _mm_or_si128(seen, _mm_or_si128(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + at), _mm_packus_epi16(a, b));
    };
    auto eight = [&](qsizetype at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + at));
        seen = _mm_or_si128(seen, a);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + at), _mm_packus_epi16(a, a));
    };
    if (n >= 16) {
        for (; i + 16 <= n; i += 16)
            sixteen(i);
        if (i < n)
            sixteen(n - 16);
        i = n;
    } else if (n >= 8) {
        eight(0);
        eight(n - 8);
        i = n;
    }
    uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), seen);
    all = lanes[0] | lanes[1];
#endif
    for (; i < n; ++i) {
        all |= in[i];
        o[i] = char(in[i]);
    }
    return (all & 0xFF80FF80FF80FF80ULL) == 0;
}

void CodePage::encode(const QString &text, std::string &out, bool *lossy) const
{
    if (lossy)
        *lossy = false;
    if (utf8_) {
        const QByteArray b = text.toUtf8(); // every character has a form
        out.assign(b.constData(), size_t(b.size()));
        return;
    }
    // Most text is ASCII, which every single-byte page keeps as it is; other
    // text goes the long way below.
    if (!multi_) {
        out.resize(size_t(text.size()));
        if (narrowAscii(text, out.data()))
            return;
    }
    if (multi_) {
        multi_->encoder.resetState();
        QByteArray b = multi_->encoder.encode(text);
        if (multi_->encoder.hasError() && lossy)
            *lossy = true;
        out.assign(b.constData(), size_t(b.size()));
        return;
    }
    out.clear();
    out.reserve(size_t(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.push_back(char(u));
            continue;
        }
        if (page_) {
            if (auto it = page_->encode.find(u); it != page_->encode.end()) {
                out.push_back(it->second);
                continue;
            }
        } else if (u >= 0xA0 && u <= 0xFF) {
            out.push_back(char(u));
            continue;
        } else if (auto it = reverseHigh().find(u); it != reverseHigh().end()) {
            out.push_back(it->second);
            continue;
        }
        out.push_back('?');
        if (lossy)
            *lossy = true;
    }
}

} // namespace platform::dbf
