// How the engine draws, numbers and refuses: the order items are drawn in,
// the paper pages are laid out on, the page number after a layout that lays
// out nothing, and the faults a layout shows only while it runs.

#include "helpers.h"

#include "platform/report/document.h"
#include "platform/report/forms/previewwindow.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace platform::report::testing {
namespace {

using Mode = Listener::Mode;

class EngineTest : public ReportTest {
protected:
    std::vector<Page> preview(const QString &layoutName, const QString &clauses = {})
    {
        std::vector<Page> pages;
        Listener::Options o;
        o.paper = QPageSize(QPageSize::Letter);
        o.showPreview = [&](forms::PreviewWindow &w) { pages = w.pages(); };
        Listener l(Mode::Preview, areas_, callbacks_, o);
        l.queue(path("reports/" + layoutName), clauses);
        l.run();
        return pages;
    }
};

TEST_F(EngineTest, ItemsAreDrawnInTheOrderTheLayoutListsThem)
{
    // The box comes first in the file but starts lower: drawn first, it lies under the text.
    writeLayout("boxed", layout({}, QStringLiteral("\"detail\": {\"height\": 60, \"items\": ["
                                                   "{\"type\": \"box\", \"name\": \"shpBack\", \"x\": 0, \"y\": 10, \"width\": 300, "
                                                   "\"height\": 40, \"fill\": \"#dddddd\"}, %1, "
                                                   "{\"type\": \"line\", \"name\": \"linTop\", \"x\": 0, \"y\": 0, \"width\": 300, \"height\": 0}]}")
                                        .arg(textItem("txtOver", 10, 5, 200, 14, "'Above the box'"))));
    const std::vector<Page> pages = preview("boxed");
    ASSERT_EQ(pages.size(), 1u);
    std::vector<DrawOp::Kind> kinds;
    for (const DrawOp &op : pages[0].ops)
        kinds.push_back(op.kind);
    EXPECT_EQ(kinds, (std::vector<DrawOp::Kind>{DrawOp::Box, DrawOp::Text, DrawOp::Line}));
}

TEST_F(EngineTest, PagesAreLaidOutOnTheRunsPaperTurnedAsTheLayoutSays)
{
    writeLayout("legal", layout({}, QStringLiteral("\"detail\": {\"height\": 20, \"items\": [%1]}")
                                        .arg(textItem("txtA", 0, 0, 200, 14, "'On the printer paper'")),
                                ", \"page\": {\"size\": \"legal\"}"));
    writeLayout("turned", layout({}, QStringLiteral("\"detail\": {\"height\": 20, \"items\": [%1]}")
                                         .arg(textItem("txtA", 0, 0, 200, 14, "'Turned'")),
                                 ", \"page\": {\"orientation\": \"landscape\"}"));
    struct Case {
        const char *layout;
        QPageSize paper;
        const char *size; // as pdfinfo reports it
    };
    const Case cases[] = {
        {"legal", QPageSize(QPageSize::Letter), "612 x 792"}, // the layout's own size does not force the paper
        {"legal", QPageSize(QPageSize::A4), "595 x 842"},
        {"turned", QPageSize(QPageSize::Letter), "792 x 612"},
        {"turned", QPageSize(QPageSize::A4), "842 x 595"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.size);
        const QString pdf = path("paper.pdf");
        Listener::Options o = pdfOptions(pdf);
        o.paper = c.paper;
        Listener out(Mode::Pdf, areas_, callbacks_, o);
        out.queue(path(QStringLiteral("reports/") + c.layout));
        out.run();
        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1").arg(QLatin1String(c.size))))) << text.toStdString();
    }

    // Paper too small for what the layout needs above and below its body is refused by name.
    Listener::Options o = pdfOptions(path("small.pdf"));
    o.paper = QPageSize(QSizeF(200, 100), QPageSize::Point);
    Listener small(Mode::Pdf, areas_, callbacks_, o);
    small.queue(path("reports/legal"));
    try {
        small.run();
        ADD_FAILURE() << "laid out on paper without room";
    } catch (const LayoutError &e) {
        EXPECT_NE(std::string(e.what()).find("\"legal\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no room"), std::string::npos) << e.what();
    }
}

TEST_F(EngineTest, AnEmptyClosingLayoutLeavesThePageNumberWhereItWas)
{
    writeLayout("body", layout({}, QStringLiteral("\"detail\": {\"height\": 20, \"newPage\": true, \"items\": [%1]}")
                                       .arg(textItem("txtA", 0, 0, 200, 14, "'Body'"))));
    writeLayout("closing", layout({}, {}));
    Listener counting(Mode::Counting, areas_, callbacks_);
    counting.queue(path("reports/body"), "nopageeject noreset");
    counting.queue(path("reports/body"), "nopageeject noreset");
    counting.queue(path("reports/closing")); // without NORESET, and it lays out no page
    counting.run();
    EXPECT_EQ(counting.currentPage(), 2);
    EXPECT_EQ(counting.pageTotal(), 2);
}

TEST_F(EngineTest, FaultsThatShowWhileALayoutRunsNameTheLayoutBandAndItem)
{
    table("object", {FieldDef::integer("id"), FieldDef::character("name", 20)}, {{{"id", 1}, {"name", "Vase"}}});
    callbacks_.add("indexupdate", []() -> Value { throw common::Error("the index table is locked", 108); });
    struct Case {
        const char *what;
        QString item;
        const char *message;
        int number;
    };
    const Case cases[] = {
        {"a printWhen that is a text", textItem("txtShown", 0, 0, 200, 14, "name", ", \"printWhen\": \"name\""),
         "detail band item \"txtShown\" printWhen: expression \"name\" gives a text, not .T. or .F.", 0},
        {"a printWhen that is a number", textItem("txtShown", 0, 0, 200, 14, "name", ", \"printWhen\": \"id\""),
         "gives a number", 0},
        {"a routine that fails", textItem("txtIndex", 0, 0, 200, 14, "IIF(indexupdate(), '', '')"),
         "detail band item \"txtIndex\": routine indexupdate() failed: the index table is locked", 108},
        {"a date function on a text", textItem("txtWhen", 0, 0, 200, 14, "DTOC(name)"), "DTOC() needs a date", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeLayout("faulty", layout("object", QStringLiteral("\"detail\": {\"height\": 20, \"items\": [%1]}").arg(c.item)));
        const QString pdf = path("faulty.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/faulty"));
        try {
            out.run();
            ADD_FAILURE() << "printed";
        } catch (const LayoutError &e) {
            EXPECT_NE(std::string(e.what()).find("Report layout \"faulty\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}


TEST_F(EngineTest, PicturesThatCannotBePrintedAreLoggedOnceAndReplacedByThePlaceholder)
{
    // The placeholder is small and never enlarged, so the PDF shows which picture it holds.
    QImage placeholder(40, 30, QImage::Format_RGB32);
    placeholder.fill(Qt::red);
    ASSERT_TRUE(placeholder.save(path("imagemissing.jpg"), "JPG"));
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(path("photo.jpg"), "JPG"));
    QFile text(path("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    QDir(dir_.path()).mkdir("folder.jpg");
    table("object", {FieldDef::integer("id"), FieldDef::character("image1", 200), FieldDef::integer("count")},
          {{{"id", 1}, {"image1", path("photo.jpg")}},
           {{"id", 2}, {"image1", path("missing.jpg")}},
           {{"id", 3}, {"image1", path("missing.jpg")}}, // the same missing picture again: no second row
           {{"id", 4}, {"image1", path("notes.jpg")}},
           {{"id", 5}, {"image1", path("folder.jpg")}},
           {{"id", 6}, {"image1", ""}}}); // an empty slot prints nothing and is no fault
    const QString picture = QStringLiteral("{\"type\": \"picture\", \"name\": \"picImage\", \"x\": 0, \"y\": 0, "
                                           "\"width\": 144, \"height\": 108, \"path\": \"%1\"%2}");
    writeLayout("pictures", layout("object", QStringLiteral("\"detail\": {\"height\": 110, \"items\": [%1, %2]}")
                                                 .arg(picture.arg("image1", ""),
                                                      picture.arg("id", ", \"printWhen\": \"id = 1\"").replace("picImage", "picById"))));

    std::vector<ErrorRecord> rows;
    Listener::Options o = pdfOptions(path("pictures.pdf"));
    o.errors = [&](const ErrorRecord &r) { rows.push_back(r); };
    o.missingPicture = path("imagemissing.jpg");
    for (int pass = 0; pass < 2; ++pass) { // a counting pass reads no picture and logs nothing
        Listener l(pass == 0 ? Mode::Counting : Mode::Pdf, areas_, callbacks_, o);
        l.queue(path("reports/pictures"));
        l.run();
    }

    QStringList messages;
    for (const ErrorRecord &r : rows)
        messages << r.number + " " + r.message;
    const QString prefix = "Report layout \"pictures\", detail band item ";
    const QStringList expected = {
        "11 " + prefix + "\"picById\": its path expression gives a number, not a text; \"imagemissing.jpg\" was printed in its place",
        "1 " + prefix + "\"picImage\": the picture \"" + QDir::toNativeSeparators(path("missing.jpg")) + "\" does not exist; \"imagemissing.jpg\" was printed in its place",
        "11 " + prefix + "\"picImage\": the picture \"" + QDir::toNativeSeparators(path("notes.jpg")) + "\" is not a picture; \"imagemissing.jpg\" was printed in its place",
        "11 " + prefix + "\"picImage\": the picture \"" + QDir::toNativeSeparators(path("folder.jpg")) + "\" is a folder; \"imagemissing.jpg\" was printed in its place",
    };
    EXPECT_EQ(messages, expected);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].statement, "picture id");

    // One photo and five placeholders (rows 1's number, 2, 3, 4 and 5), each at its own size: the
    // frame would take 600 by 450 pixels, more than either has.
    QProcess images;
    images.start("pdfimages", {"-list", path("pictures.pdf")});
    ASSERT_TRUE(images.waitForFinished(30000));
    QStringList sizes;
    for (const QString &line : QString::fromUtf8(images.readAllStandardOutput()).split('\n').mid(2)) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() > 4)
            sizes << f[3] + "x" + f[4];
    }
    sizes.sort();
    EXPECT_EQ(sizes, (QStringList{"400x300", "40x30", "40x30", "40x30", "40x30", "40x30"}));
}


// A title page as a word processor saves it, with a picture, and a letter long
// enough to go on over three pages.
QString richTitle()
{
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return QString::fromLatin1("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red200\\green0\\blue0;}"
                               "\\pard\\qc\\f1\\fs48\\b\\cf1 Appraisal Report\\b0\\cf0\\par"
                               "\\pard\\qr\\f0\\fs20 Prepared for Ren\\'e9e Ostrand\\par"
                               "\\pard\\qc{\\*\\shppict{\\pict\\pngblip\\picwgoal1440\\pichgoal720 ") +
           QString::fromLatin1(png.toHex()) + "}}\\par}";
}

TEST_F(EngineTest, RichTextPrintsItsFontsAlignmentAndPicturesAndFlowsOverPages)
{
    QStringList paragraphs;
    for (int i = 1; i <= 150; ++i)
        paragraphs << QStringLiteral("Paragraph %1 of the letter.").arg(i, 3, 10, QChar('0'));
    const QString letter = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + paragraphs.join("\\par ") + "}";
    table("titlesummary", {FieldDef::memo("titlepg"), FieldDef::memo("letter")}, {{{"titlepg", richTitle()}, {"letter", letter}}});
    writeLayout("title",
                layout("titlesummary",
                       QStringLiteral("\"pageHeader\": {\"height\": 20, \"items\": [%1]},"
                                      "\"detail\": {\"height\": 80, \"items\": ["
                                      "{\"type\": \"richtext\", \"name\": \"rtfTitle\", \"x\": 0, \"y\": 0, \"width\": 540, \"height\": 30, \"expr\": \"titlepg\"},"
                                      "{\"type\": \"richtext\", \"name\": \"rtfLetter\", \"x\": 0, \"y\": 40, \"width\": 540, \"height\": 20, \"expr\": \"letter\"},"
                                      "%2]}")
                           .arg(textItem("txtHead", 0, 0, 540, 14, "'Letter head'"), textItem("txtEnd", 0, 64, 540, 14, "'End of letter'"))));
    const QString pdf = path("rich.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/title"));
    out.run();

    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 3);
    QStringList body;
    for (int p = 1; p <= pages; ++p) {
        QStringList lines = pdfLines(pdf, p);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.takeFirst(), "Letter head") << "page " << p;
        body << lines;
    }
    ASSERT_GE(body.size(), 3);
    EXPECT_EQ(body.mid(0, 2), (QStringList{"Appraisal Report", "Prepared for Renée Ostrand"}));
    QStringList expected = paragraphs;
    expected << "End of letter"; // the item below moves down as far as the letter reaches
    EXPECT_EQ(body.mid(2), expected);

    // The title is centred and the line for the client right-aligned, in their own fonts.
    double titleX = -1, clientRight = -1;
    for (const PdfWord &w : pdfWords(pdf)) {
        if (w.page == 1 && w.text == "Appraisal")
            titleX = w.x;
        if (w.page == 1 && w.text == "Ostrand")
            clientRight = w.x;
    }
    EXPECT_GT(titleX, 150); // a 24-point title of about 200 points in a 540-point line from 36
    EXPECT_LT(titleX, 300);
    EXPECT_GT(clientRight, 450);
    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains("LiberationSerif-Bold")) << list.toStdString();
    EXPECT_TRUE(list.contains("LiberationSans")) << list.toStdString();
    QProcess images;
    images.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2, 1);
}


// A page break the word processor put before a paragraph (\pagebb, or \page
// between two) starts that paragraph on a page of its own in the report,
// wherever the page before had room left; an empty paragraph's break passes
// to the text after it, and a break at the very top makes no blank page.
TEST_F(EngineTest, RichTextStartsAPageWhereTheWordProcessorBrokeOne)
{
    struct Case {
        const char *what;
        const char *body;
        QStringList pages; // the body lines of each page
    } const cases[] = {
        {"no break", "One\\par Two\\par Three", {"One Two Three"}},
        {"\\pagebb", "One\\par\\pard\\pagebb Two\\par\\pard Three", {"One", "Two Three"}},
        {"\\page", "One\\page Two\\par Three\\page Four", {"One", "Two Three", "Four"}},
        {"an empty paragraph with the break", "One\\par\\pard\\pagebb\\par\\pard Two", {"One", "Two"}},
        {"a break before the first paragraph", "\\pard\\pagebb One\\par\\pard Two", {"One Two"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString alias = QStringLiteral("breaks%1").arg(++n);
        const QString text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 %1}").arg(QLatin1String(c.body));
        table(alias, {FieldDef::memo("titlepg")}, {{{"titlepg", text}}});
        writeLayout(alias, layout(alias,
                                     QStringLiteral("\"pageHeader\": {\"height\": 20, \"items\": [%1]},"
                                                    "\"detail\": {\"height\": 30, \"items\": [{\"type\": \"richtext\", \"name\": "
                                                    "\"rtfTitle\", \"x\": 0, \"y\": 0, \"width\": 540, \"height\": 30, \"expr\": \"titlepg\"}]}")
                                         .arg(textItem("txtHead", 0, 0, 540, 14, "'Letter head'"))));
        const QString pdf = path(alias + ".pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/" + alias));
        out.run();
        QStringList pages;
        for (int p = 1; p <= pdfPages(pdf); ++p) {
            QStringList lines = pdfLines(pdf, p);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.takeFirst(), "Letter head") << "page " << p;
            pages << lines.join(' ');
        }
        EXPECT_EQ(pages, c.pages);
    }
}

TEST_F(EngineTest, HostileExpressionsAreRefusedNamingTheLayoutAndItem)
{
    table("object", {FieldDef::integer("id")}, {{{"id", 1}}});
    QStringList terms;
    for (int i = 0; i < 100000; ++i)
        terms << "1";
    struct Case {
        const char *what;
        QString expr;
    };
    const Case cases[] = {
        {"5,000 nested brackets", QString(5000, '(') + "1" + QString(5000, ')')},
        {"100,000 terms", terms.join(" + ")},
        {"a 1 MB expression", "'" + QString(1024 * 1024, 'x') + "'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeLayout("hostile", layout("object", QStringLiteral("\"detail\": {\"height\": 20, \"items\": [%1]}")
                                                    .arg(textItem("txtHostile", 0, 0, 200, 14, c.expr))));
        Listener out(Mode::Counting, areas_, callbacks_);
        out.queue(path("reports/hostile"));
        try {
            out.run();
            ADD_FAILURE() << "laid out";
        } catch (const LayoutError &e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Report layout \"hostile\", detail band item \"txtHostile\""), std::string::npos) << what.substr(0, 300);
            EXPECT_LT(what.size(), 1000u) << "the message quotes the whole expression";
        }
        EXPECT_EQ(out.pageTotal(), 0);
    }
}

} // namespace
} // namespace platform::report::testing
