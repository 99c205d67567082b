// Files as LibreOffice Writer saves them (a table, pictures, text outside
// Windows-1252, a title page with blank lines and spacing, a long document)
// through the reader, the title editor's round trip and the report's
// rich-text layout; then the same files damaged with a fixed seed. This runs
// in the sanitizer build too, where a read outside a buffer fails it.

#include "platform/report/richtext.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>

#include <gtest/gtest.h>

#include <random>

namespace platform::rtf {
namespace {

QByteArray file(const char *name)
{
    QFile f(QStringLiteral(TAVRELL_RTF_FILES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return f.readAll();
}

// A long title page as the one that brought the report down: the pictures
// and the table of the other files and 400 paragraphs of bold and italic
// runs, some in a font the file does not list, each in LibreOffice's markup.
QByteArray longDocument()
{
    QByteArray doc = file("lo-pictures.rtf");
    QByteArray table = file("lo-table.rtf");
    const qsizetype bodyStart = table.indexOf("\\pgndec") + 7;
    QByteArray body = table.mid(bodyStart, table.lastIndexOf('}') - bodyStart);
    for (int i = 1; i <= 400; ++i)
        body += "\\pard\\plain \\s16\\sl276\\slmult1\\ql\\widctlpar\\sb0\\sa140\\ltrpar\\cf0\\kerning1\\loch\\f3\\fs24"
                "{\\rtlch \\ltrch\\loch\nParagraph " +
                QByteArray::number(i) + " has }{\\rtlch\\ab \\ltrch\\loch\\b\nbold}{\\rtlch \\ltrch\\loch\n, }{\\rtlch\\ai \\ltrch\\loch\\i\\f9\nitalic}"
                "{\\rtlch \\ltrch\\loch\\f9\n and plain runs in two fonts, }{\\rtlch\\ab\\ai \\ltrch\\loch\\b\\i\\fs20\nsome smaller}"
                "{\\rtlch \\ltrch\\loch\n, and the last words of its line.}\n\\par ";
    doc.insert(doc.lastIndexOf('}'), body);
    return doc;
}

// The document as lines: a paragraph is its text; a table row is "| a | b |",
// a cell's paragraphs joined by " / "; a picture is "[picture]".
QString blockText(const QTextBlock &b)
{
    QString out;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        out += it.fragment().charFormat().isImageFormat() ? QStringLiteral("[picture]") : it.fragment().text();
    return out;
}

// The empty paragraphs Qt keeps before and after each table are left out.
QStringList describe(const QTextDocument &doc)
{
    QStringList out;
    bool afterTable = false;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        auto next = it;
        ++next;
        const bool besideTable = afterTable || (!next.atEnd() && qobject_cast<QTextTable *>(next.currentFrame()));
        afterTable = qobject_cast<QTextTable *>(it.currentFrame()) != nullptr;
        if (besideTable && !it.currentFrame() && it.currentBlock().length() <= 1)
            continue;
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r) {
                QString row = "|";
                for (int c = 0; c < table->columns(); ++c) {
                    QStringList paragraphs;
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.column() != c || cell.row() != r)
                        continue; // the rest of a cell over several columns or rows
                    for (auto in = cell.begin(); !in.atEnd(); ++in)
                        paragraphs << blockText(in.currentBlock());
                    row += " " + paragraphs.join(" / ") + " |";
                }
                out << row;
            }
        } else if (it.currentBlock().isValid()) {
            out << blockText(it.currentBlock());
        }
    }
    return out;
}

// The texts of the paragraphs that have any, in the order they are read.
QStringList paragraphs(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!blockText(b).isEmpty())
            out << blockText(b);
    return out;
}

struct FileCase {
    const char *what;
    QByteArray rtf;
    QStringList lines; // empty: only what every file must satisfy
    int pictures;
};

std::vector<FileCase> fileCases()
{
    QStringList longLines = {"Appraisal of Personal Property",
                             QString::fromUtf8("Prepared for Renée Ostrand, with italic and bold italic runs."),
                             "[picture]",
                             "[picture]",
                             QString::fromUtf8("The signed original is kept on file – see page 2."),
                             "Schedule of the items appraised",
                             "| Item | Value |",
                             "| Chest | $4,800 |",
                             "| Sideboard, mahogany, c. 1820 | $12,500 |",
                             "After the first table",
                             "| Contents by room |",
                             "| Room | Objects | Notes |",
                             "| Library | Desk / Globe | Both face north |", "| Study | Chair |",
                             "Last line"};
    for (int i = 1; i <= 400; ++i)
        longLines << QStringLiteral("Paragraph %1 has bold, italic and plain runs in two fonts, some smaller, and the "
                                    "last words of its line.")
                         .arg(i);
    return {
        {"a table between paragraphs, ruled, and one with a heading over its three columns, a cell of two paragraphs and a cell over two rows", file("lo-table.rtf"),
         {"Schedule of the items appraised", "| Item | Value |", "| Chest | $4,800 |",
          "| Sideboard, mahogany, c. 1820 | $12,500 |", "After the first table", "| Contents by room |", "| Room | Objects | Notes |",
          "| Library | Desk / Globe | Both face north |", "| Study | Chair |", "Last line"},
         0},
        {"bold and italic runs, a PNG with its metafile copy, a scaled JPEG", file("lo-pictures.rtf"),
         {"Appraisal of Personal Property", QString::fromUtf8("Prepared for Renée Ostrand, with italic and bold italic runs."),
          "[picture]", "[picture]", QString::fromUtf8("The signed original is kept on file – see page 2.")},
         2},
        {"Cyrillic, Greek and Chinese as \\u escapes, in a paragraph and in a table", file("lo-unicode.rtf"),
         {QString::fromUtf8("Оценка имущества"), QString::fromUtf8("Εκτίμηση αξίας"),
          QString::fromUtf8("估值評估 — Café € 1,200"), QString::fromUtf8("| Стул | 椅子 |"), ""},
         0},
        {"a title page with blank lines, spacing, alignment and a table of merge codes", file("lo-title.rtf"),
         {"", "", "", "Insurance Appraisal", "Fine Art, Antiques and Silver", "", "", "Prepared for", "<fullname>", "",
          "| Effective date | <effectivedate> |", "| Valuation | <valuationtype> |", "", "Prepared by <appraisername>",
          "<appraisercompany>"},
         0},
        {"400 paragraphs of runs with the pictures and tables", longDocument(), longLines, 2},
        {"pictures anchored to a paragraph, to a character and in a frame with a caption", file("lo-shapes.rtf"),
         {"Appraisal of Personal Property", "[picture]Anchored to this paragraph:", "Anchored to a character:[picture] after it.",
          "Caption[picture]", "In a frame:", "Last line"},
         3},
    };
}

TEST(RtfFiles, ReadToTheirParagraphsTablesAndPictures)
{
    for (const FileCase &c : fileCases()) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        const ReadResult r = read(c.rtf, doc);
        EXPECT_TRUE(r.complete) << r.problem.toStdString();
        EXPECT_EQ(r.pictures, c.pictures);
        EXPECT_EQ(r.skippedPictures, 0); // LibreOffice's metafile copy is for old readers, not a picture left out
        EXPECT_EQ(describe(doc), c.lines);
    }
}

TEST(RtfFiles, KeepTheirFormatsTablesAndBlankLinesThroughTheEditor)
{
    for (const FileCase &c : fileCases()) {
        SCOPED_TRACE(c.what);
        // The title editor: the page read into it, a word typed at its end, the page stored.
        QTextEdit editor;
        read(c.rtf, *editor.document());
        editor.moveCursor(QTextCursor::End);
        QTest::keyClicks(&editor, " Signed");
        const QByteArray stored = write(*editor.document());
        QStringList expected = c.lines;
        expected.last() += " Signed";

        QTextDocument again;
        const ReadResult r = read(stored, again);
        EXPECT_TRUE(r.complete) << r.problem.toStdString();
        EXPECT_EQ(r.pictures, c.pictures);
        EXPECT_EQ(describe(again), expected) << stored.left(4000).toStdString();
        // Stored again unchanged, the text is the same to the byte: nothing drifts from one save to the next.
        EXPECT_EQ(write(again), stored);

        // Each paragraph keeps its alignment, spacing and the size of an empty line.
        QTextBlock a = editor.document()->begin(), b = again.begin();
        for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            SCOPED_TRACE(blockText(a).toStdString());
            const QTextBlockFormat fa = a.blockFormat(), fb = b.blockFormat();
            EXPECT_EQ(fa.alignment() & Qt::AlignHorizontal_Mask, fb.alignment() & Qt::AlignHorizontal_Mask);
            EXPECT_NEAR(fa.topMargin(), fb.topMargin(), 0.1);
            EXPECT_NEAR(fa.bottomMargin(), fb.bottomMargin(), 0.1);
            EXPECT_NEAR(fa.leftMargin(), fb.leftMargin(), 0.1);
            EXPECT_NEAR(fa.lineHeight(), fb.lineHeight(), 0.5);
            if (a.length() <= 1) {
                EXPECT_EQ(a.charFormat().fontPointSize(), b.charFormat().fontPointSize());
            }
        }
        EXPECT_EQ(a.isValid(), b.isValid());
    }
}

// What a real title page must keep on paper, beside its words: the blank
// lines between its groups, its spacing, alignment and the cells of a row
// side by side.
TEST(RtfFiles, PrintAsTheEditorShowsThem)
{
    using platform::report::RichText;
    const double width = 6.5 * 1200; // a page's line, in layout units
    const report::FontSpec font;
    for (const FileCase &c : fileCases()) {
        SCOPED_TRACE(c.what);
        const RichText laid = report::layoutRichText(decodeCp1252(c.rtf), font, Qt::black, width);
        EXPECT_TRUE(laid.problem.isEmpty()) << laid.problem.toStdString();
        // Every character prints, in order, and lines go down the page without overlapping.
        QString printed;
        double bottom = 0;
        for (const report::RichLine &line : laid.lines) {
            EXPECT_GE(line.top, bottom - 0.5);
            bottom = line.top + line.height;
            for (const report::DrawOp &op : line.ops) {
                EXPECT_GE(op.rect.left(), -0.5);
                EXPECT_LE(op.rect.right(), width + 0.5) << op.text.toStdString();
                if (op.kind == report::DrawOp::Text)
                    printed += op.text;
            }
        }
        const QString text = c.lines.join(QString()).remove("[picture]").remove(" / ").remove('|');
        EXPECT_EQ(printed.remove(' '), QString(text).remove(' '));
        EXPECT_GE(laid.height, bottom);
    }

    // The table's rows: each a line of its own, the cells apart and ruled.
    const RichText table = report::layoutRichText(decodeCp1252(file("lo-table.rtf")), font, Qt::black, width);
    auto lineOf = [](const RichText &t, const QString &word) -> const report::RichLine * {
        for (const report::RichLine &l : t.lines)
            for (const report::DrawOp &op : l.ops)
                if (op.kind == report::DrawOp::Text && op.text.contains(word))
                    return &l;
        return nullptr;
    };
    auto opOf = [](const report::RichLine &l, const QString &word) {
        for (const report::DrawOp &op : l.ops)
            if (op.kind == report::DrawOp::Text && op.text.contains(word))
                return op.rect;
        return QRectF();
    };
    const report::RichLine *chest = lineOf(table, "Chest");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest, lineOf(table, "$4,800"));
    EXPECT_NE(chest, lineOf(table, "After"));
    EXPECT_NE(chest, lineOf(table, "Item"));
    // The second column starts half way across the page, and the table is narrowed to the item: its text stands after the middle.
    EXPECT_GT(opOf(*chest, "$4,800").left(), width / 2);
    int rules = 0;
    for (const report::DrawOp &op : chest->ops)
        if (op.kind == report::DrawOp::Box) {
            ++rules;
            EXPECT_TRUE(op.rect.contains(opOf(*chest, "Chest").center()) || op.rect.contains(opOf(*chest, "$4,800").center()));
        }
    EXPECT_EQ(rules, 2); // the ruled table's two cells
    for (const report::DrawOp &op : lineOf(table, "Globe")->ops)
        EXPECT_NE(op.kind, report::DrawOp::Box); // the second table has no rules
    // The heading over the three columns stands in the middle of the whole table, above its first row.
    const report::RichLine *contents = lineOf(table, "Contents by room"), *rooms = lineOf(table, "Room");
    ASSERT_TRUE(contents && rooms);
    EXPECT_NEAR(opOf(*contents, "Contents by room").center().x(), width / 2, 100);
    EXPECT_LT(contents->top, rooms->top);
    EXPECT_LT(opOf(*rooms, "Room").right(), opOf(*rooms, "Objects").left());
    EXPECT_LT(opOf(*rooms, "Objects").right(), opOf(*rooms, "Notes").left());
    // The rows a cell spans print as one line: the cell's text beside both rows.
    const report::RichLine *library = lineOf(table, "Library");
    EXPECT_EQ(library, lineOf(table, "Study"));
    EXPECT_EQ(library, lineOf(table, "north"));
    EXPECT_GT(opOf(*library, "Study").top(), opOf(*library, "Library").bottom() - 1);
    // A cell of two paragraphs keeps them one below the other, in its row.
    const report::RichLine *globe = lineOf(table, "Globe");
    EXPECT_EQ(globe, lineOf(table, "Desk"));
    EXPECT_GT(opOf(*globe, "Globe").top(), opOf(*globe, "Desk").bottom() - 1);

    // The title page: three blank 12-point lines above the title, two between
    // the groups, each as high as a line of its size; centred and right-aligned lines.
    const RichText title = report::layoutRichText(decodeCp1252(file("lo-title.rtf")), font, Qt::black, width);
    const double twelvePoints = 12 * 1200 / 72.0;
    const report::RichLine *heading = lineOf(title, "Insurance"), *prepared = lineOf(title, "Prepared for"),
                           *group = lineOf(title, "Fine Art");
    ASSERT_TRUE(heading && prepared && group);
    EXPECT_GT(heading->top, 3 * twelvePoints);
    EXPECT_LT(heading->top, 3 * 1.5 * twelvePoints);
    // "Fine Art" has 12 points before and after it, then two blank lines.
    EXPECT_GT(prepared->top - (group->top + group->height), 2 * twelvePoints + 12 * 1200 / 72.0);
    EXPECT_NEAR(opOf(*heading, "Insurance").center().x(), width / 2, 300);
    const report::RichLine *by = lineOf(title, "appraisername");
    EXPECT_NEAR(opOf(*by, "appraisername").right(), width, 50);
    // The centred table of two rows: its cells side by side about the middle, the merge codes in them.
    const report::RichLine *date = lineOf(title, "Effective date");
    ASSERT_TRUE(date);
    EXPECT_EQ(date, lineOf(title, "<effectivedate>"));
    EXPECT_NEAR((opOf(*date, "Effective").left() + opOf(*date, "<effectivedate>").right()) / 2, width / 2, 600);
    EXPECT_GT(lineOf(title, "<valuationtype>")->top, date->top + date->height - 1);
    // One and a half lines: the line below "Prepared by" starts lower than a single line's height.
    const report::RichLine *company = lineOf(title, "appraisercompany");
    EXPECT_GT(company->top - by->top, 1.4 * prepared->height);
    EXPECT_NEAR(opOf(*company, "appraisercompany").right(), width, 50);
}

// What we write of a table, another RTF reader reads as a table: each row's
// cells apart, in their row.
TEST(RtfFiles, AnotherReaderGetsTheTablesWeWriteAsTables)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument doc;
    read(file("lo-table.rtf"), doc);
    QTemporaryDir dir;
    QFile out(dir.filePath("table.rtf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(write(doc));
    out.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(unrtf, {"--html", out.fileName()});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const struct {
        const char *first, *second;
    } rows[] = {{"Item", "Value"}, {"Chest", "$4,800"}, {"Sideboard, mahogany, c. 1820", "$12,500"}, {"Library", "Desk"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.first);
        const qsizetype at = html.indexOf(QLatin1String(row.first));
        ASSERT_GE(at, 0) << html.toStdString();
        const qsizetype start = html.lastIndexOf("<tr", at), end = html.indexOf("<tr", at);
        ASSERT_GE(start, 0);
        const QString tr = html.mid(start, end < 0 ? -1 : end - start);
        EXPECT_TRUE(tr.contains(QLatin1String(row.second))) << tr.toStdString();
        EXPECT_GE(tr.count("<td"), 2) << tr.toStdString();
    }
    EXPECT_EQ(html.count("<table"), 2);
}

QByteArray pngHex(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data.toHex();
}

// The pictures of the document: their sizes in the document, screen pixels.
QStringList pictureSizes(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                out << QStringLiteral("%1x%2").arg(f.width()).arg(f.height());
            }
    return out;
}

// What Word writes beside LibreOffice's markup: floating pictures as shapes
// (in a SHAPE field too), text in two halves, Symbol-font bullets, cells
// joined across, page breaks. Each reads to its text, and the page saved
// from the editor reads back to the same.
TEST(RtfFiles, WordsOwnMarkupReadsToItsTextPicturesAndTables)
{
    const QByteArray png = pngHex(8, 6);
    const QByteArray floating = "{\\shp{\\*\\shpinst\\shpleft100\\shptop0\\shpright1540\\shpbottom720\\shpwr2"
                                "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw8\\pich6"
                                "\\picwgoal120\\pichgoal90 " + png + "}}}}{\\shprslt{\\*\\do\\dobxcolumn\\dodhgt1}"
                                "{\\pict\\wmetafile8\\picw8\\pich6 010009000003}}}";
    struct Case {
        const char *what;
        QByteArray body;
        QStringList lines;
        QStringList pictures; // their sizes
        int skipped;
    };
    const Case cases[] = {
        {"a floating picture at its shape's size, its copy for old readers left", "Before " + floating + " after\\par",
         {"Before [picture] after"}, {"96x48"}, 0},
        {"a floating picture in a SHAPE field", "{\\field{\\*\\fldinst SHAPE  \\\\* MERGEFORMAT }{\\fldrslt " + floating + "}}End\\par",
         {"[picture]End"}, {"96x48"}, 0},
        {"a shape's metafile and a drawn shape: both counted as left out",
         "A{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\wmetafile8\\picw8\\pich6 0100090000}}}}}"
         "B{\\shp{\\*\\shpinst\\shpleft0\\shpright100{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 255}}}}C\\par",
         {"ABC"}, {}, 2},
        {"a text box keeps its text where it stands",
         "One{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt Boxed\\par}}}Two\\par", {"OneBoxed", "Two"}, {}, 0},
        {"the Unicode half of \\upr", "{\\upr{\\'c6\\'c0\\'b9\\'c0}{\\*\\ud{\\u35780?\\u20272?}}} value\\par",
         {QString::fromUtf8("评估 value")}, {}, 0},
        {"Symbol-font bullets, as bytes and in Word's private area",
         "{\\f1 \\'b7}\\tab First\\par{\\f1\\u-3913?}\\tab Second\\par{\\f2 \\'b7\\'b1\\'80}\\par",
         {QString::fromUtf8("•\tFirst"), QString::fromUtf8("•\tSecond"), QString::fromUtf8("•±€")}, {}, 0}, // one it has not: as Windows-1252
        {"cells joined across (\\clmgf, \\clmrg) as one cell over their columns",
         "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\intbl Heading\\cell\\cell Right\\cell\\row"
         "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl a\\cell b\\cell c\\cell\\row\\pard After\\par",
         {"| Heading | Right |", "| a | b | c |", "After"}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fnil Symbol;}}\\f0 " +
                               c.body + "}";
        QTextEdit editor;
        const ReadResult r = read(rtf, *editor.document());
        EXPECT_TRUE(r.complete) << r.problem.toStdString();
        EXPECT_EQ(describe(*editor.document()), c.lines);
        EXPECT_EQ(pictureSizes(*editor.document()), c.pictures);
        EXPECT_EQ(r.skippedPictures, c.skipped);
        for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(QChar(0x2022)))
                    EXPECT_NE(it.fragment().charFormat().fontFamilies().toStringList().value(0), "Symbol");
        editor.moveCursor(QTextCursor::End);
        QTest::keyClicks(&editor, "!");
        QStringList typed = c.lines;
        typed.last() += "!";
        QTextDocument saved;
        EXPECT_TRUE(read(write(*editor.document()), saved).complete);
        EXPECT_EQ(describe(saved), typed);
        EXPECT_EQ(pictureSizes(saved), c.pictures);
    }

    // LibreOffice's anchored and framed pictures, each at the size of its shape on the page.
    {
        QTextDocument shapes;
        read(file("lo-shapes.rtf"), shapes);
        EXPECT_EQ(pictureSizes(shapes), QStringList({"96x72", "48x48", "120x40"}));
    }

    // A page break before a paragraph, and one between two: kept, and saved.
    QTextDocument doc;
    read("{\\rtf1 First\\par\\pard\\pagebb Second\\par\\pard Third\\page Fourth\\par}", doc);
    QTextDocument saved;
    read(write(doc), saved);
    for (QTextDocument *d : {&doc, &saved}) {
        QStringList breaks;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                breaks << b.text();
        EXPECT_EQ(breaks, QStringList({"Second", "Fourth"}));
        EXPECT_EQ(paragraphs(*d), QStringList({"First", "Second", "Third", "Fourth"}));
    }
}

// Every table of the document is whole: each grid place lies in a cell that
// covers it, inside the document, and the editor can type into every cell.
void expectWholeTables(QTextEdit &editor)
{
    QTextDocument &doc = *editor.document();
    std::vector<QTextTable *> tables;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (QTextTable *t = QTextCursor(b).currentTable(); t && (tables.empty() || tables.back() != t))
            tables.push_back(t);
    for (QTextTable *t : tables) {
        ASSERT_GE(t->rows(), 1);
        ASSERT_GE(t->columns(), 1);
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(r).arg(c).toStdString());
                const QTextTableCell cell = t->cellAt(r, c);
                ASSERT_TRUE(cell.isValid());
                EXPECT_LE(cell.row(), r);
                EXPECT_GT(cell.row() + cell.rowSpan(), r);
                EXPECT_LE(cell.column(), c);
                EXPECT_GT(cell.column() + cell.columnSpan(), c);
                ASSERT_LE(cell.firstPosition(), cell.lastPosition());
                ASSERT_LT(cell.lastPosition(), doc.characterCount());
                EXPECT_EQ(t->cellAt(cell.firstPosition()), cell);
            }
    }
    for (QTextTable *t : tables)
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c)
                if (t->cellAt(r, c).row() == r && t->cellAt(r, c).column() == c) {
                    editor.setTextCursor(t->cellAt(r, c).lastCursorPosition());
                    QTest::keyClicks(&editor, "z");
                }
}

// A title page of a long table loads into the editor as one edit: the
// editor lays its document out again after every edit, which for each cell
// of a 600-row table kept the program busy for minutes.
TEST(RtfFiles, ALongTableReadsIntoTheEditorAsOneEdit)
{
    QByteArray rtf = "{\\rtf1 Schedule\\par";
    for (int r = 0; r < 600; ++r)
        rtf += "\\trowd\\cellx1200\\cellx7000\\intbl " + QByteArray::number(r) + "\\cell Oil on canvas\\cell\\row\n";
    rtf += "\\pard End\\par}";
    QTextEdit editor;
    int edits = 0;
    QObject::connect(editor.document(), &QTextDocument::contentsChange, [&](int, int, int) { ++edits; });
    EXPECT_TRUE(read(rtf, *editor.document()).complete);
    EXPECT_LE(edits, 3) << "the clearing, which tells two, and the text";
    EXPECT_TRUE(editor.toPlainText().endsWith("End"));
}

// Texts that brought the reader down: cell edges that go backwards, a cell
// with no row, a merged cell with nothing above it, nested rows closed out of
// order, a table cut off inside its row, a column added beside cells merged
// down. Each reads to tables the editor can
// show and edit, and what is typed into them is saved.
TEST(RtfFiles, DamagedTablesReadToTablesTheEditorCanEdit)
{
    const QDir dir(QStringLiteral(TAVRELL_RTF_FILES "/damaged"));
    const QStringList names = dir.entryList({"*.rtf"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QTextEdit editor;
        const ReadResult r = read(rtf, *editor.document());
        EXPECT_EQ(r.complete, r.problem.isEmpty());
        expectWholeTables(editor);
        const QByteArray stored = write(*editor.document());
        QTextDocument again;
        EXPECT_TRUE(read(stored, again).complete);
        EXPECT_EQ(paragraphs(again), paragraphs(*editor.document())) << stored.toStdString();
        EXPECT_TRUE(again.toPlainText().contains('z')) << stored.toStdString();
        EXPECT_GE(report::layoutRichText(decodeCp1252(rtf), report::FontSpec(), Qt::black, 7800).height, 0);
    }
    // The text of a table cut off in its row is kept.
    QTextDocument doc;
    const ReadResult cut = read(file("damaged/edges-backwards-cut-in-row.rtf"), doc);
    EXPECT_FALSE(cut.complete);
    EXPECT_TRUE(doc.toPlainText().contains('\\'));
    // A cell merged down to the table's last row stays merged, over its
    // rows and columns, when that row brings a cell more than its
    // definition, which goes beside it.
    for (const auto &[name, columns] : {std::pair{"more-cells-than-defined-beside-a-cell-merged-down.rtf", 1},
                                        std::pair{"more-cells-than-defined-beside-a-wide-cell-merged-down.rtf", 2}}) {
        SCOPED_TRACE(name);
        QTextDocument merged;
        EXPECT_TRUE(read(file(QByteArray("damaged/") + name), merged).complete);
        EXPECT_EQ(describe(merged), QStringList({"| top |  |", "|  |", "|  |", "| extra |"}));
        QTextTable *table = nullptr;
        for (QTextBlock b = merged.begin(); b.isValid() && !table; b = b.next())
            table = QTextCursor(b).currentTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columns(), columns + 1);
        EXPECT_EQ(table->cellAt(3, 0).rowSpan(), 4);
        EXPECT_EQ(table->cellAt(3, 0).columnSpan(), columns);
    }
}

// The same files damaged: bytes changed, inserted and cut, with a fixed seed
// so a failure comes back the same. Each ends as a typed error or as a
// document that writes and reads back to the same text and lays out.
TEST(RtfFiles, DamagedCopiesEndCleanly)
{
    std::mt19937 random(20260228);
    const char noise[] = "{}\\\\;'0123456789-abcdefintblcellrowpardpictbinuc \r\n";
    int partial = 0;
    for (const FileCase &c : fileCases()) {
        SCOPED_TRACE(c.what);
        const int rounds = c.rtf.size() > 100000 ? 8 : 120;
        for (int n = 0; n < rounds; ++n) {
            QByteArray damaged = c.rtf;
            const int edits = 1 + int(random() % 8);
            for (int e = 0; e < edits && !damaged.isEmpty(); ++e) {
                const qsizetype at = qsizetype(random() % quint32(damaged.size()));
                switch (random() % 4) {
                case 0:
                    damaged[at] = char(random() % 256);
                    break;
                case 1:
                    damaged.insert(at, noise[random() % (sizeof noise - 1)]);
                    break;
                case 2:
                    damaged.remove(at, 1 + qsizetype(random() % 64));
                    break;
                default:
                    damaged.truncate(at);
                    break;
                }
            }
            SCOPED_TRACE(n);
            QTextDocument doc;
            try {
                const ReadResult r = read(damaged, doc);
                EXPECT_EQ(r.complete, r.problem.isEmpty());
                partial += !r.complete;
            } catch (const RtfError &) {
                continue; // cut before "{\rtf": not RTF, and said so
            }
            const QByteArray written = write(doc);
            QTextDocument again;
            const ReadResult back = read(written, again);
            EXPECT_TRUE(back.complete) << back.problem.toStdString();
            // Whatever the damage made of the tables, a save keeps every paragraph's text, in order.
            EXPECT_EQ(paragraphs(again).join('\n').toStdString(), paragraphs(doc).join('\n').toStdString());
            const report::RichText laid = report::layoutRichText(decodeCp1252(damaged), report::FontSpec(), Qt::black, 7800);
            EXPECT_GE(laid.height, 0);
        }
    }
    // The damage reached the reader's own checks, not only the text.
    EXPECT_GT(partial, 0);
}

// Table words in any order, with edges anywhere: rows, cells and merges the
// reader must make a table of, as a damaged file gives them.
TEST(RtfFiles, TableWordsInAnyOrderGiveWholeTables)
{
    std::mt19937 random(20261229);
    const char *const words[] = {"\\cell", "\\row", "\\trowd", "\\intbl", "\\pard", "\\par", "\\nestcell",
                                 "\\nestrow", "\\clvmgf", "\\clvmrg", "\\clmgf", "\\clmrg", "{", "}", "x",
                                 "\\line", "\\trleft", "\\cellx", "\\cellx", "\\cellx", "\\clbrdrt\\brdrs",
                                 "\\trqc", "\\itap2", "\\fs8"};
    for (int n = 0; n < 400; ++n) {
        QByteArray rtf = "{\\rtf1 ";
        const int count = 2 + int(random() % 40);
        for (int k = 0; k < count; ++k) {
            QByteArray w = words[random() % std::size(words)];
            if (w.endsWith("cellx") || w.endsWith("trleft"))
                w += QByteArray::number(int(random() % 12000) - 1000);
            rtf += w + (random() % 2 ? " " : "");
        }
        SCOPED_TRACE(rtf.toStdString());
        QTextEdit editor;
        const ReadResult r = read(rtf, *editor.document());
        EXPECT_EQ(r.complete, r.problem.isEmpty());
        expectWholeTables(editor);
        if (::testing::Test::HasFatalFailure())
            return;
        QTextDocument again;
        read(write(*editor.document()), again);
        EXPECT_EQ(paragraphs(again), paragraphs(*editor.document()));
        EXPECT_GE(report::layoutRichText(decodeCp1252(rtf), report::FontSpec(), Qt::black, 7800).height, 0);
    }
}

} // namespace
} // namespace platform::rtf
