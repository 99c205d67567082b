#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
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
        frame(body, doc_.rootFrame()->begin(), false);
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
    // The paragraphs and tables of a frame, or of a table's cell: paragraphs
    // end with \par but for the last, each row of a table with \row.
    void frame(QByteArray &body, QTextFrame::iterator it, bool inCell)
    {
        // afterParagraph: a paragraph was written, its \par not yet; wroteTable: the last thing written was a table.
        bool afterParagraph = false, emptyAfterParagraph = false, afterTable = false, wroteTable = false;
        for (; !it.atEnd(); ++it) {
            emptyAfterParagraph = false;
            const bool besideTable = afterTable || nextIsTable(it);
            afterTable = qobject_cast<QTextTable *>(it.currentFrame()) != nullptr;
            // The empty paragraphs Qt keeps before and after a table are its, not the text's: the reader makes them again.
            if (!inCell && besideTable && !it.currentFrame() && it.currentBlock().length() <= 1)
                continue;
            QTextFrame *child = it.currentFrame();
            auto *table = qobject_cast<QTextTable *>(child);
            if (table && !inCell) {
                if (afterParagraph)
                    body += "\\par\n";
                afterParagraph = false;
                this->table(body, *table);
                wroteTable = true;
            } else if (child) {
                // A table in a cell, or a frame of another kind: its text goes on as paragraphs of its own.
                flatten(body, *child, inCell, afterParagraph);
                wroteTable = false;
            } else if (it.currentBlock().isValid()) {
                if (afterParagraph)
                    body += "\\par\n";
                emptyAfterParagraph = (afterParagraph || wroteTable) && it.currentBlock().length() <= 1;
                paragraph(body, it.currentBlock(), inCell);
                afterParagraph = true;
                wroteTable = false;
            }
        }
        // The last \par of a text closes its last paragraph, and a table its last row, so an empty
        // paragraph after either needs one more \par to be there.
        if (emptyAfterParagraph && !inCell)
            body += "\\par";
    }

    static bool nextIsTable(QTextFrame::iterator it)
    {
        ++it;
        return !it.atEnd() && qobject_cast<QTextTable *>(it.currentFrame());
    }

    void flatten(QByteArray &body, QTextFrame &frame, bool inCell, bool &afterParagraph)
    {
        QTextCursor from(frame.firstCursorPosition());
        for (QTextBlock b = from.block(); b.isValid() && b.position() <= frame.lastPosition(); b = b.next()) {
            if (afterParagraph)
                body += "\\par\n";
            paragraph(body, b, inCell);
            afterParagraph = true;
        }
    }

    void table(QByteArray &body, const QTextTable &table)
    {
        const QTextTableFormat tf = table.format();
        // Column edges in twips: fixed widths as they are, the others sharing
        // what a page of A4 or Letter leaves between its margins.
        constexpr double kLine = 9638;
        const QList<QTextLength> constraints = tf.columnWidthConstraints();
        std::vector<double> widths(size_t(table.columns()), 0);
        double fixed = 0;
        int open = 0;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextLength w = c < constraints.size() ? constraints[c] : QTextLength();
            if (w.type() == QTextLength::FixedLength)
                widths[size_t(c)] = w.rawValue() * 15;
            else if (w.type() == QTextLength::PercentageLength)
                widths[size_t(c)] = w.rawValue() * kLine / 100;
            else
                ++open;
            fixed += widths[size_t(c)];
        }
        for (double &w : widths)
            if (w <= 0)
                w = std::max(360.0, (kLine - fixed) / std::max(1, open));
        std::vector<qlonglong> edges;
        double edge = 0;
        for (double w : widths)
            edges.push_back(std::lround(edge += w));
        const QByteArray padding = QByteArray::number(qlonglong(std::lround(std::max(0.0, tf.cellPadding()) * 15)));
        const bool ruled = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
        const QByteArray align = (tf.alignment() & Qt::AlignHCenter) ? "\\trqc" : (tf.alignment() & Qt::AlignRight) ? "\\trqr" : "\\trql";
        for (int r = 0; r < table.rows(); ++r) {
            body += "\\trowd" + align + "\\trgaph" + padding + "\\trleft0\\trpaddl" + padding + "\\trpaddr" + padding +
                    "\\trpaddfl3\\trpaddfr3\n";
            std::vector<QTextTableCell> cells;
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (!cell.isValid() || cell.column() != c)
                    continue;
                if (ruled)
                    body += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
                if (cell.rowSpan() > 1 && cell.row() == r)
                    body += "\\clvmgf";
                else if (cell.row() != r)
                    body += "\\clvmrg";
                const int last = std::min(table.columns(), c + std::max(1, cell.columnSpan())) - 1;
                body += "\\cellx" + QByteArray::number(edges[size_t(last)]);
                cells.push_back(cell);
            }
            body += '\n';
            for (const QTextTableCell &cell : cells) {
                if (cell.row() == r)
                    frame(body, cell.begin(), true);
                else
                    body += "\\pard\\intbl "; // the lower part of a cell over several rows
                body += "\\cell\n";
            }
            body += "\\row\n";
        }
    }

    void paragraph(QByteArray &body, const QTextBlock &block, bool inCell)
    {
        body += "\\pard";
        if (inCell)
            body += "\\intbl";
        const QTextBlockFormat bf = block.blockFormat();
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        body += (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignRight) ? "\\qr" : "\\ql";
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            body += "\\pagebb";
        // Lengths in the document are screen pixels, 96 an inch: 15 twips each.
        auto twips = [](double px) { return QByteArray::number(qlonglong(std::lround(px * 15))); };
        if (bf.topMargin() > 0)
            body += "\\sb" + twips(bf.topMargin());
        if (bf.bottomMargin() > 0)
            body += "\\sa" + twips(bf.bottomMargin());
        if (bf.leftMargin() > 0)
            body += "\\li" + twips(bf.leftMargin());
        if (bf.rightMargin() > 0)
            body += "\\ri" + twips(bf.rightMargin());
        if (bf.textIndent() != 0)
            body += "\\fi" + twips(bf.textIndent());
        const double lh = bf.lineHeight();
        switch (bf.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (lh > 0 && std::abs(lh - 100) > 0.01)
                body += "\\sl" + QByteArray::number(qlonglong(std::lround(lh * 240 / 100))) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            if (lh > 0)
                body += "\\sl" + twips(lh) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            if (lh > 0)
                body += "\\sl-" + twips(lh) + "\\slmult0";
            break;
        default:
            break;
        }
        // An empty paragraph is as high as its font: a blank line keeps its size.
        if (block.length() <= 1)
            body += "\\plain" + fontAndSize(block.charFormat());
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

    QByteArray fontAndSize(const QTextCharFormat &cf)
    {
        QByteArray out;
        const QStringList families = cf.fontFamilies().toStringList();
        const QString family = !families.isEmpty() ? families.first() : doc_.defaultFont().family();
        out += "\\f" + QByteArray::number(fontIndex(family.isEmpty() ? QStringLiteral("Arial") : family));
        const double points = cf.hasProperty(QTextFormat::FontPointSize) ? cf.fontPointSize() : doc_.defaultFont().pointSizeF();
        out += "\\fs" + QByteArray::number(std::clamp(int(std::lround((points > 0 ? points : 12) * 2)), 2, 3276));
        return out;
    }

    QByteArray charFormat(const QTextCharFormat &cf)
    {
        QByteArray out = fontAndSize(cf);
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
