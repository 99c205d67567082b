#include "platform/report/richtext.h"

#include "platform/report/typeset.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

#include <cmath>

namespace platform::report {

namespace {

// Picture sizes in a document read from RTF are screen pixels, 96 an inch.
constexpr double kUnitsPerDocumentPixel = kUnitsPerInch / 96;

// Every run sized in layout units with hinting off, as the engine's own texts are.
void toLayoutUnits(QTextDocument &doc, const FontSpec &spec)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QTextCharFormat cf = f.charFormat();
            cursor.setPosition(f.position());
            cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            if (cf.isImageFormat()) {
                QTextImageFormat img = cf.toImageFormat();
                img.setWidth(img.width() * kUnitsPerDocumentPixel);
                img.setHeight(img.height() * kUnitsPerDocumentPixel);
                cursor.setCharFormat(img);
                continue;
            }
            FontSpec run = spec;
            const QStringList families = cf.fontFamilies().toStringList();
            if (!families.isEmpty() && !families.first().trimmed().isEmpty())
                run.face = families.first();
            if (cf.hasProperty(QTextFormat::FontPointSize) && cf.fontPointSize() > 0)
                run.size = std::min(cf.fontPointSize(), 400.0);
            run.bold = cf.hasProperty(QTextFormat::FontWeight) ? cf.fontWeight() >= QFont::DemiBold : spec.bold;
            run.italic = cf.hasProperty(QTextFormat::FontItalic) ? cf.fontItalic() : spec.italic;
            run.underline = cf.hasProperty(QTextFormat::FontUnderline) ? cf.fontUnderline() : spec.underline;
            QTextCharFormat sized = cf;
            sized.setFont(reportFont(run), QTextCharFormat::FontPropertiesAll);
            cursor.setCharFormat(sized);
        }
    }
}

} // namespace

RichText layoutRichText(const QString &value, const FontSpec &font, const QColor &color, double width)
{
    RichText out;
    QTextDocument doc;
    doc.setDefaultFont(reportFont(font));
    const QByteArray bytes = platform::rtf::encodeCp1252(value);
    if (platform::rtf::isRtf(bytes)) {
        const platform::rtf::ReadResult r = platform::rtf::read(bytes, doc);
        if (!r.complete)
            out.problem = r.problem;
    } else {
        doc.setPlainText(value);
    }
    toLayoutUnits(doc, font);
    doc.setDocumentMargin(0);
    QTextOption option = doc.defaultTextOption();
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setTextWidth(width);

    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        QTextLayout *tl = block.layout();
        const QString text = block.text();
        for (int n = 0; n < tl->lineCount(); ++n) {
            const QTextLine line = tl->lineAt(n);
            RichLine rl;
            rl.top = box.top() + line.y();
            rl.height = line.height();
            const int lineStart = line.textStart(), lineEnd = line.textStart() + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int from = std::max(lineStart, f.position() - block.position());
                const int to = std::min(lineEnd, f.position() - block.position() + f.length());
                if (from >= to)
                    continue;
                const QTextCharFormat cf = f.charFormat();
                if (cf.isImageFormat()) {
                    const QTextImageFormat img = cf.toImageFormat();
                    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
                    for (int p = from; p < to; ++p) {
                        DrawOp op;
                        op.kind = DrawOp::Picture;
                        op.image = image;
                        op.scaling = Scaling::Stretch;
                        // A picture stands on the line's baseline.
                        op.rect = QRectF(box.left() + line.cursorToX(p), rl.top + line.ascent() - img.height(), img.width(),
                                         img.height());
                        rl.ops.push_back(std::move(op));
                    }
                    continue;
                }
                const QFont runFont = cf.font();
                const QColor runColor = cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color() : color;
                // Tabs and line breaks are places, not glyphs: each piece between them is drawn where it starts.
                int start = from;
                for (int p = from; p <= to; ++p) {
                    const bool cut = p == to || text[p] == '\t' || text[p] == QChar::LineSeparator;
                    if (!cut)
                        continue;
                    if (p > start) {
                        DrawOp op;
                        op.kind = DrawOp::Text;
                        op.text = text.mid(start, p - start);
                        op.font = runFont;
                        op.color = runColor;
                        op.ascent = line.ascent();
                        const double x = line.cursorToX(start), x2 = line.cursorToX(p);
                        op.rect = QRectF(box.left() + x, rl.top, std::max(0.0, x2 - x), line.height());
                        rl.ops.push_back(std::move(op));
                    }
                    start = p + 1;
                }
            }
            out.height = std::max(out.height, rl.top + rl.height);
            out.lines.push_back(std::move(rl));
        }
    }
    return out;
}

} // namespace platform::report
