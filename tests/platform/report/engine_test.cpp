// How the engine draws, numbers and refuses: the order items are drawn in,
// the paper pages are laid out on, the page number after a layout that lays
// out nothing, and the faults a layout shows only while it runs.

#include "helpers.h"

#include "platform/report/document.h"
#include "platform/report/forms/previewwindow.h"

#include <QFileInfo>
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

} // namespace
} // namespace platform::report::testing
