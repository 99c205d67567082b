#include "platform/dbf/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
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

const char *codecFor(uint8_t mark)
{
    switch (mark) {
    case 0x01: return "IBM437";
    case 0x02: return "IBM850";
    case 0x64: return "IBM852";
    case 0x65: return "IBM866";
    case 0xC8: return "windows-1250";
    case 0xC9: return "windows-1251";
    case 0xCB: return "windows-1253";
    case 0xCA: return "windows-1254";
    case 0x7D: return "windows-1255";
    case 0x7E: return "windows-1256";
    default: return nullptr;
    }
}
} // namespace

CodePage::CodePage(uint8_t mark) : mark_(mark)
{
    if (const char *name = codecFor(mark)) {
        QStringDecoder probe(name);
        if (probe.isValid()) {
            cp1252_ = false;
            codecName_ = name;
        }
    }
}

QString CodePage::decode(const char *data, int length) const
{
    if (!cp1252_) {
        QStringDecoder dec(codecName_.constData());
        return dec.decode(QByteArrayView(data, length));
    }
    // Only 0x80..0x9F differ from Latin-1, and most text has none of them.
    QString out = QString::fromLatin1(data, length);
    bool high = false;
    for (int i = 0; i < length; ++i)
        high |= static_cast<unsigned char>(static_cast<unsigned char>(data[i]) - 0x80) < 0x20;
    if (high) {
        QChar *o = out.data();
        for (int i = 0; i < length; ++i) {
            auto b = static_cast<unsigned char>(data[i]);
            if (b >= 0x80 && b < 0xA0)
                o[i] = QChar(kHigh[b - 0x80]);
        }
    }
    return out;
}

std::string CodePage::encode(const QString &text, bool *lossy) const
{
    if (lossy)
        *lossy = false;
    if (!cp1252_) {
        QStringEncoder enc(codecName_.constData());
        QByteArray b = enc.encode(text);
        if (enc.hasError() && lossy)
            *lossy = true;
        return b.toStdString();
    }
    {
        bool ascii = true;
        for (QChar c : text)
            ascii &= c.unicode() < 0x80;
        if (ascii) {
            std::string out(size_t(text.size()), '\0');
            const QChar *in = text.constData();
            for (qsizetype i = 0; i < text.size(); ++i)
                out[size_t(i)] = char(in[i].unicode());
            return out;
        }
    }
    std::string out;
    out.reserve(size_t(text.size()));
    const auto &rev = reverseHigh();
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(char(u));
        } else if (auto it = rev.find(u); it != rev.end()) {
            out.push_back(it->second);
        } else {
            out.push_back('?');
            if (lossy)
                *lossy = true;
        }
    }
    return out;
}

} // namespace platform::dbf
