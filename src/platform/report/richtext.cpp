#include "platform/report/richtext.h"

#include "platform/report/typeset.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>

namespace platform::report {

namespace {

// Sizes in a document read from RTF (pictures, spacing, indents, table
// columns) are screen pixels, 96 an inch.
constexpr double kUnitsPerDocumentPixel = kUnitsPerInch / 96;

// How a table's cells are ruled on paper. The layout itself gets no borders
// and no spacing between cells, so a cell's box is its content and padding
// and the rules are drawn on the cells' edges.
struct TableRules {
    double pen = 0; // units; 0: no rules
    QColor color;
};
using Rules = std::map<const QTextTable *, TableRules>;

// `width` is the item's: a picture wider than that is narrowed to it, its
// shape kept, as a word processor keeps a picture inside its page.
QTextCharFormat scaledChars(const QTextCharFormat &cf, const FontSpec &spec, double width)
{
    if (cf.isImageFormat()) {
        QTextImageFormat img = cf.toImageFormat();
        double w = std::max(0.0, img.width() * kUnitsPerDocumentPixel), h = std::max(0.0, img.height() * kUnitsPerDocumentPixel);
        if (w > width && width > 0) {
            h *= width / w;
            w = width;
        }
        img.setWidth(w);
        img.setHeight(h);
        return img;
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
    return sized;
}

// Indents keep the text inside the item's `width`, whatever the text asks:
// a paragraph indented past the item's edges would print beside the page.
QTextBlockFormat scaledBlock(QTextBlockFormat bf, double width)
{
    const double k = kUnitsPerDocumentPixel;
    bf.setTopMargin(bf.topMargin() * k);
    bf.setBottomMargin(bf.bottomMargin() * k);
    const double left = std::clamp(bf.leftMargin() * k, 0.0, std::max(0.0, width));
    const double right = std::clamp(bf.rightMargin() * k, 0.0, std::max(0.0, width - left));
    bf.setLeftMargin(left);
    bf.setRightMargin(right);
    bf.setTextIndent(std::clamp(bf.textIndent() * k, -left, std::max(-left, width - left - right)));
    const int type = bf.lineHeightType();
    if (type == QTextBlockFormat::FixedHeight || type == QTextBlockFormat::MinimumHeight ||
        type == QTextBlockFormat::LineDistanceHeight)
        bf.setLineHeight(bf.lineHeight() * k, type);
    return bf;
}

// The cell whose top left corner is at `row`, `column`, or an invalid one
// where a cell spanning from above or from the left lies. Told from its
// neighbours in the grid, which costs nothing: Qt searches the table for a
// cell's own row and column at every ask.
QTextTableCell cellStartingAt(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    if (!cell.isValid() || (row > 0 && table.cellAt(row - 1, column) == cell) ||
        (column > 0 && table.cellAt(row, column - 1) == cell))
        return {};
    return cell;
}

void collectTables(QTextFrame *frame, std::vector<QTextTable *> &out)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            out.push_back(table);
        collectTables(child, out);
    }
}

// Every run, paragraph and table sized in layout units with hinting off, as
// the engine's own texts are. The formats are all read first and changed
// after: a change through a cursor splits and merges the fragments of its
// block, so it must never happen while those fragments are being walked.
Rules toLayoutUnits(QTextDocument &doc, const FontSpec &spec, double width)
{
    struct Run {
        int from, to;
        QTextCharFormat format;
    };
    struct Paragraph {
        int position;
        QTextBlockFormat format;
        QTextCharFormat chars; // what an empty paragraph's height comes from
    };
    std::vector<Run> runs;
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        paragraphs.push_back({block.position(), scaledBlock(block.blockFormat(), width),
                              scaledChars(block.charFormat(), spec, width)});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid())
                runs.push_back({f.position(), f.position() + f.length(), scaledChars(f.charFormat(), spec, width)});
        }
    }
    std::vector<QTextTable *> tables;
    collectTables(doc.rootFrame(), tables);

    QTextCursor cursor(&doc);
    for (const Paragraph &p : paragraphs) {
        cursor.setPosition(p.position);
        cursor.setBlockFormat(p.format);
        cursor.setBlockCharFormat(p.chars);
    }
    for (const Run &r : runs) {
        cursor.setPosition(r.from);
        cursor.setPosition(r.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(r.format);
    }
    Rules rules;
    const double k = kUnitsPerDocumentPixel;
    for (QTextTable *table : tables) {
        QTextTableFormat tf = table->format();
        const QColor color = tf.borderBrush().style() == Qt::NoBrush ? QColor(Qt::black) : tf.borderBrush().color();
        const bool ruled = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
        rules[table] = {ruled ? tf.border() * k : 0.0, color};
        tf.setBorder(0);
        tf.setCellSpacing(0);
        tf.setCellPadding(tf.cellPadding() * k);
        tf.setTopMargin(tf.topMargin() * k);
        tf.setBottomMargin(tf.bottomMargin() * k);
        tf.setLeftMargin(tf.leftMargin() * k);
        tf.setRightMargin(tf.rightMargin() * k);
        tf.setPadding(tf.padding() * k);
        if (tf.width().type() == QTextLength::FixedLength)
            tf.setWidth(QTextLength(QTextLength::FixedLength, tf.width().rawValue() * k));
        // A table as wide as a word processor's page is narrowed to the item, its columns in proportion.
        QList<QTextLength> widths = tf.columnWidthConstraints();
        double fixed = 0;
        for (const QTextLength &w : widths)
            if (w.type() == QTextLength::FixedLength)
                fixed += w.rawValue() * k;
        const double room = width - tf.leftMargin() - tf.rightMargin();
        const double fit = table->parentFrame() == doc.rootFrame() && fixed > room && room > 0 ? room / fixed : 1.0;
        for (QTextLength &w : widths)
            if (w.type() == QTextLength::FixedLength)
                w = QTextLength(QTextLength::FixedLength, w.rawValue() * k * fit);
        tf.setColumnWidthConstraints(widths);
        table->setFormat(tf);
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = cellStartingAt(*table, r, c);
                if (!cell.isValid())
                    continue;
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                bool changed = false;
                for (int property : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                     QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding})
                    if (cf.hasProperty(property)) {
                        cf.setProperty(property, cf.doubleProperty(property) * k);
                        changed = true;
                    }
                if (changed)
                    cell.setFormat(cf);
            }
    }
    return rules;
}

double padding(const QTextTableFormat &table, const QTextTableCellFormat &cell, int property)
{
    return cell.hasProperty(property) ? cell.doubleProperty(property) : table.cellPadding();
}

// Tells a long text's progress: the reading, the sizing and Qt's layout
// are steps of their own, the printed lines the rest, paragraph by paragraph.
class Progress {
public:
    // Below this many paragraphs (a table's cells each have one) a text lays out in a blink.
    static constexpr int kLongText = 1000;

    Progress(const RichTextProgress &tell, int paragraphs)
        : tell_(paragraphs >= kLongText ? tell : RichTextProgress()), paragraphs_(std::max(1, paragraphs))
    {
    }
    void at(int percent)
    {
        if (tell_ && percent > told_)
            tell_(told_ = percent);
    }
    // One more paragraph made into printed lines; told in steps of 5 percent.
    void paragraph() { at((kLinesFrom + (100 - kLinesFrom) * ++done_ / paragraphs_) / 5 * 5); }

    static constexpr int kRead = 10, kSized = 25, kLinesFrom = 70;

private:
    RichTextProgress tell_;
    int paragraphs_, done_ = 0, told_ = -1;
};

// Lays out the document's blocks and tables, top to bottom, as printed lines.
class Lines {
public:
    Lines(QTextDocument &doc, const QColor &color, const Rules &rules, Progress &progress)
        : doc_(doc), layout_(*doc.documentLayout()), color_(color), rules_(rules), progress_(progress)
    {
    }

    void frame(QTextFrame::iterator it, std::vector<RichLine> &out)
    {
        bool afterTable = false;
        for (; !it.atEnd(); ++it) {
            QTextFrame *child = it.currentFrame();
            auto *table = qobject_cast<QTextTable *>(child);
            const bool besideTable = afterTable || nextIsTable(it);
            afterTable = table != nullptr;
            if (table) {
                this->table(*table, out);
            } else if (child) {
                frame(child->begin(), out);
            } else if (it.currentBlock().isValid()) {
                // The empty paragraphs Qt keeps before and after a table take no room in the editor:
                // one is under the table, the other beside its last row.
                if (besideTable && it.currentBlock().length() <= 1)
                    continue;
                block(it.currentBlock(), out);
            }
        }
    }

private:
    static bool nextIsTable(QTextFrame::iterator it)
    {
        ++it;
        return !it.atEnd() && qobject_cast<QTextTable *>(it.currentFrame());
    }

    // A row of a table prints as one line: its cells side by side, never
    // cut between two pages.
    void table(QTextTable &table, std::vector<RichLine> &out)
    {
        const int rows = table.rows(), columns = table.columns();
        const QTextTableFormat tableFormat = table.format();
        std::vector<double> tops(size_t(rows), std::numeric_limits<double>::max()), bottoms(size_t(rows), 0);
        struct Cell {
            QTextTableCell cell;
            int row, last; // the rows it spans
            QRectF box;    // its top and bottom are set once the rows are known
            std::vector<RichLine> lines;
        };
        std::vector<Cell> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = cellStartingAt(table, r, c);
                if (!cell.isValid())
                    continue;
                Cell one{cell, r, std::min(rows, r + std::max(1, cell.rowSpan())) - 1, {}, {}};
                frame(cell.begin(), one.lines);
                const QRectF first = layout_.blockBoundingRect(cell.firstCursorPosition().block());
                // Asked once: Qt searches the table for the cell at every ask of its format.
                const QTextTableCellFormat format = cell.format().toTableCellFormat();
                const double left = padding(tableFormat, format, QTextFormat::TableCellLeftPadding);
                const double right = padding(tableFormat, format, QTextFormat::TableCellRightPadding);
                const double top = first.top() - padding(tableFormat, format, QTextFormat::TableCellTopPadding);
                double bottom = first.bottom();
                for (const RichLine &l : one.lines)
                    bottom = std::max(bottom, l.top + l.height);
                bottom += padding(tableFormat, format, QTextFormat::TableCellBottomPadding);
                one.box = QRectF(first.left() - left, top, first.width() + left + right, 0);
                tops[size_t(r)] = std::min(tops[size_t(r)], top);
                bottoms[size_t(one.last)] = std::max(bottoms[size_t(one.last)], bottom);
                cells.push_back(std::move(one));
            }
        // A row reaches at least to where the next begins; an empty row keeps its top.
        for (int r = 0; r < rows; ++r) {
            if (tops[size_t(r)] == std::numeric_limits<double>::max())
                tops[size_t(r)] = r > 0 ? bottoms[size_t(r - 1)] : 0;
            if (r + 1 < rows && tops[size_t(r + 1)] != std::numeric_limits<double>::max())
                bottoms[size_t(r)] = std::max(bottoms[size_t(r)], tops[size_t(r + 1)]);
            bottoms[size_t(r)] = std::max(bottoms[size_t(r)], tops[size_t(r)]);
        }
        const auto found = rules_.find(&table);
        const TableRules rule = found != rules_.end() ? found->second : TableRules{};
        std::vector<RichLine> rowLines(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            rowLines[size_t(r)].top = tops[size_t(r)];
            rowLines[size_t(r)].height = bottoms[size_t(r)] - tops[size_t(r)];
        }
        // How far down the cells that start on each row reach: a row's line
        // takes in the rows below it that they span, found without going over
        // every cell of the table again for each row.
        std::vector<int> reach(static_cast<size_t>(rows));
        std::iota(reach.begin(), reach.end(), 0);
        for (Cell &cell : cells) {
            const int r = cell.row, last = cell.last;
            reach[size_t(r)] = std::max(reach[size_t(r)], last);
            RichLine &line = rowLines[size_t(r)];
            for (RichLine &l : cell.lines)
                for (DrawOp &op : l.ops)
                    line.ops.push_back(std::move(op));
            if (rule.pen > 0) {
                DrawOp box;
                box.kind = DrawOp::Box;
                box.rect = QRectF(cell.box.left(), tops[size_t(r)], cell.box.width(), bottoms[size_t(last)] - tops[size_t(r)]);
                box.pen = rule.pen;
                box.color = rule.color;
                line.ops.push_back(std::move(box));
            }
        }
        // Rows that a cell spans print as one line, so the cell is never cut between two pages.
        for (int r = 0; r < rows;) {
            RichLine line = std::move(rowLines[size_t(r)]);
            int last = reach[size_t(r)];
            for (int k = r + 1; k <= last; ++k) {
                last = std::max(last, reach[size_t(k)]);
                RichLine &next = rowLines[size_t(k)];
                for (DrawOp &op : next.ops)
                    line.ops.push_back(std::move(op));
                line.height = std::max(line.height, next.top + next.height - line.top);
            }
            out.push_back(std::move(line));
            r = last + 1;
        }
    }

    void block(const QTextBlock &block, std::vector<RichLine> &out)
    {
        progress_.paragraph();
        const QRectF box = layout_.blockBoundingRect(block);
        QTextLayout *tl = block.layout();
        const QString text = block.text();
        for (int n = 0; n < tl->lineCount(); ++n) {
            const QTextLine line = tl->lineAt(n);
            RichLine rl;
            rl.top = box.top() + line.y();
            rl.height = line.height();
            rl.pageBefore = n == 0 && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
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
                    const QImage image = doc_.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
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
                const QColor runColor = cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color() : color_;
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
            out.push_back(std::move(rl));
        }
    }

    QTextDocument &doc_;
    QAbstractTextDocumentLayout &layout_;
    QColor color_;
    const Rules &rules_;
    Progress &progress_;
};

// Qt's text layout keeps its places in 26.6 fixed point, which holds about
// 33 million layout units (some 2,300 pages): a text laid out taller than
// that sends it round for ever, and so does a single paragraph of more than
// about 8 million (tried: a paragraph of one letter a line at a page's font
// size, 2,200 lines). Each paragraph's height is reckoned high before
// anything is laid out (every character as wide as the font's widest, every
// line as tall as its tallest run) and the text is cut before the paragraph
// that would pass half of either; half is still hundreds of pages of text.
constexpr double kTallestText = 16.0e6;
constexpr double kTallestParagraph = 4.0e6;

double tallestHeight(const QTextBlock &block, double width)
{
    double advance = 0, line = 0;
    int breaks = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid())
            continue;
        const QFontMetricsF metrics(f.charFormat().font());
        advance += double(f.length()) * metrics.maxWidth();
        line = std::max(line, metrics.height());
        breaks += int(f.text().count(QChar::LineSeparator));
    }
    if (line <= 0)
        line = QFontMetricsF(block.charFormat().font()).height();
    // A table's cell is narrower than the item: taken as narrow as an equal share of it.
    double room = width;
    if (QTextTable *table = QTextCursor(block).currentTable())
        room = width / std::max(1, table->columns());
    const QTextBlockFormat bf = block.blockFormat();
    return (std::ceil(advance / std::max(room, 1.0)) + 1 + breaks) * line + std::max(0.0, bf.topMargin()) +
           std::max(0.0, bf.bottomMargin());
}

// Cuts `doc` before the first paragraph that may take the text, `height`
// of it already reckoned, past what the layout holds; the paragraphs kept,
// or -1 when all are.
int cutTallText(QTextDocument &doc, double width, double &height)
{
    int kept = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++kept) {
        const double paragraph = tallestHeight(block, width);
        height += paragraph;
        if (height <= kTallestText && paragraph <= kTallestParagraph)
            continue;
        QTextCursor cut(&doc);
        cut.setPosition(std::max(0, block.position() - 1));
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        return kept;
    }
    return -1;
}

// Qt finds a cell's row and the place of a paragraph by searching the whole
// document, so one long table lays out in more than its rows' share of the
// time. Read into documents of this many rows each, a table lays out in time
// in proportion to its rows. Parts of 200 rows were 6 % slower, and parts of
// 25 no faster: below that, each part's own cost takes what it saves.
constexpr int kRowsPerPart = 50;

} // namespace

RichText layoutRichText(const QString &value, const FontSpec &font, const QColor &color, double width,
                        const RichTextProgress &tell)
{
    RichText out;
    std::vector<std::unique_ptr<QTextDocument>> parts;
    const auto part = [&]() -> QTextDocument & {
        parts.push_back(std::make_unique<QTextDocument>());
        parts.back()->setDefaultFont(reportFont(font));
        return *parts.back();
    };
    QTextDocument &first = part();
    const QByteArray bytes = platform::rtf::encodeCp1252(value);
    if (platform::rtf::isRtf(bytes)) {
        const platform::rtf::ReadResult r = platform::rtf::read(bytes, first, platform::rtf::Parts{kRowsPerPart, part});
        if (!r.complete)
            out.problem = r.problem;
    } else {
        first.setPlainText(value);
    }
    int paragraphs = 0;
    for (const auto &doc : parts)
        paragraphs += doc->blockCount();
    Progress progress(tell, paragraphs);
    progress.at(Progress::kRead);
    Rules rules;
    for (const auto &doc : parts)
        rules.merge(toLayoutUnits(*doc, font, width));
    double height = 0;
    int kept = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        const int here = cutTallText(*parts[k], width, height);
        if (here < 0) {
            kept += parts[k]->blockCount();
            continue;
        }
        parts.resize(k + 1);
        if (out.problem.isEmpty())
            out.problem = QStringLiteral("the text is too long to print: it is cut after %1 of its %2 paragraphs")
                              .arg(kept + here)
                              .arg(paragraphs);
        break;
    }
    progress.at(Progress::kSized);
    for (size_t k = 0; k < parts.size(); ++k) {
        QTextDocument &doc = *parts[k];
        doc.setDocumentMargin(0);
        QTextOption option = doc.defaultTextOption();
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(option);
        doc.setTextWidth(width);
        // The whole document laid out before any block's place is asked: a place
        // asked of a block beyond what was laid out so far comes out wrong.
        doc.documentLayout()->documentSize();
        progress.at(Progress::kSized + int((Progress::kLinesFrom - Progress::kSized) * (k + 1) / parts.size()));
    }
    // Each part goes on where the one before it ends.
    double top = 0;
    for (const auto &doc : parts) {
        const size_t from = out.lines.size();
        Lines(*doc, color, rules, progress).frame(doc->rootFrame()->begin(), out.lines);
        for (size_t n = from; n < out.lines.size(); ++n) {
            RichLine &line = out.lines[n];
            line.top += top;
            for (DrawOp &op : line.ops)
                op.rect.translate(0, top);
        }
        top += doc->documentLayout()->documentSize().height();
    }
    progress.at(100);
    for (const RichLine &line : out.lines)
        out.height = std::max(out.height, line.top + line.height);
    return out;
}

} // namespace platform::report
