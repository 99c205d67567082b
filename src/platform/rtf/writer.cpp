#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>
#include <vector>

namespace platform::rtf {

namespace {

void escapeChar(QByteArray &out, char16_t c)
{
    switch (c) {
    case '\\':
        out += "\\\\";
        return;
    case '{':
        out += "\\{";
        return;
    case '}':
        out += "\\}";
        return;
    case '\t':
        out += "\\tab ";
        return;
    case '\n':
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        out += "\\line ";
        return;
    case '\r':
        return;
    case 0x00A0:
        out += "\\~";
        return;
    case 0x00AD:
        out += "\\-";
        return;
    case 0x2011:
        out += "\\_";
        return;
    default:
        break;
    }
    if (c < 0x20)
        return;
    if (c < 0x80) {
        out += char(c);
        return;
    }
    if (auto b = toCp1252(c)) {
        static const char hex[] = "0123456789abcdef";
        out += "\\'";
        out += hex[*b >> 4];
        out += hex[*b & 15];
        return;
    }
    // \u takes a signed 16-bit number; the ? stands in for readers without Unicode.
    out += "\\u" + QByteArray::number(int(int16_t(c))) + '?';
}

class Writer {
public:
    explicit Writer(const QTextDocument &doc) : doc_(doc) {}

    QByteArray run()
    {
        QByteArray body;
        bool first = true;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            if (!first)
                body += "\\par\n";
            first = false;
            body += "\\pard";
            const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            body += (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignRight) ? "\\qr" : "\\ql";
            body += ' ';
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.isValid())
                    continue;
                const QTextCharFormat cf = f.charFormat();
                if (cf.isImageFormat()) {
                    for (int k = 0; k < f.length(); ++k)
                        picture(body, cf.toImageFormat());
                    continue;
                }
                body += '{' + charFormat(cf) + ' ';
                for (QChar c : f.text())
                    escapeChar(body, c.unicode());
                body += '}';
            }
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        if (fonts_.isEmpty())
            fonts_ << QStringLiteral("Arial");
        for (int i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil ";
            for (QChar c : fonts_[i])
                escapeChar(out, c.unicode());
            out += ";}";
        }
        out += "}\n{\\colortbl;";
        for (const QColor &c : colors_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ';';
        out += "}\n";
        out += body;
        out += "\n}\n";
        return out;
    }

private:
    int fontIndex(const QString &family)
    {
        int i = int(fonts_.indexOf(family));
        if (i < 0) {
            fonts_ << family;
            i = int(fonts_.size()) - 1;
        }
        return i;
    }

    int colorIndex(const QColor &color)
    {
        for (size_t i = 0; i < colors_.size(); ++i)
            if (colors_[i].rgb() == color.rgb())
                return int(i) + 1;
        colors_.push_back(color);
        return int(colors_.size());
    }

    QByteArray charFormat(const QTextCharFormat &cf)
    {
        QByteArray out;
        const QStringList families = cf.fontFamilies().toStringList();
        const QString family = !families.isEmpty() ? families.first() : doc_.defaultFont().family();
        out += "\\f" + QByteArray::number(fontIndex(family.isEmpty() ? QStringLiteral("Arial") : family));
        const double points = cf.hasProperty(QTextFormat::FontPointSize) ? cf.fontPointSize() : doc_.defaultFont().pointSizeF();
        out += "\\fs" + QByteArray::number(std::max(2, int(std::lround((points > 0 ? points : 12) * 2))));
        if (cf.fontWeight() >= QFont::DemiBold)
            out += "\\b";
        if (cf.fontItalic())
            out += "\\i";
        if (cf.fontUnderline())
            out += "\\ul";
        if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(colorIndex(cf.foreground().color()));
        return out;
    }

    void picture(QByteArray &out, const QTextImageFormat &f)
    {
        QByteArray data = f.property(kPictureDataProperty).toByteArray();
        QString format = f.property(kPictureFormatProperty).toString();
        const QImage image = doc_.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        if (data.isEmpty() || (format != QLatin1String("png") && format != QLatin1String("jpeg"))) {
            if (image.isNull())
                return;
            data.clear();
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            format = QStringLiteral("png");
        }
        const QSize pixels = image.isNull() ? QSize(int(f.width()), int(f.height())) : image.size();
        const double w = f.width() > 0 ? f.width() : pixels.width();
        const double h = f.height() > 0 ? f.height() : pixels.height();
        out += "{\\*\\shppict{\\pict";
        out += format == QLatin1String("png") ? "\\pngblip" : "\\jpegblip";
        out += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" + QByteArray::number(pixels.height());
        // Goal sizes in twips; the document's sizes are screen pixels (96 an inch).
        out += "\\picwgoal" + QByteArray::number(qlonglong(std::lround(w * 15))) + "\\pichgoal" +
               QByteArray::number(qlonglong(std::lround(h * 15)));
        out += '\n';
        const QByteArray hex = data.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += "}}";
    }

    const QTextDocument &doc_;
    QStringList fonts_;
    std::vector<QColor> colors_;
};

} // namespace

QByteArray write(const QTextDocument &doc)
{
    return Writer(doc).run();
}

QByteArray escape(const QString &text)
{
    QByteArray out;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar c : t)
        escapeChar(out, c.unicode());
    return out;
}

} // namespace platform::rtf
