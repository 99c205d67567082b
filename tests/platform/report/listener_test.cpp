// The listener end to end: layouts on disk, tables in a session, a counting
// pass and an output pass, and the PDF read back with poppler's tools.

#include "helpers.h"

#include "platform/report/document.h"
#include "platform/report/forms/previewwindow.h"
#include "platform/report/typeset.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace platform::report::testing {
namespace {

using Mode = Listener::Mode;

QString memoLines(const QString &prefix, int count, const char *eol = "\r\n")
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QChar('0'));
    return lines.join(QLatin1String(eol));
}

// Lines of Arial 10 that fit in the body of a letter page with the default
// margins and the 20-point footer of pageOfFooter().
int memoLinesPerPage()
{
    const TextBlock b = typeset(QStringLiteral("x"), reportFont(FontSpec{}), 1000, Align::Left);
    return int(std::floor(fromPoints(792 - 36 - 36 - 20) / b.lineHeight));
}

// --- the chained report --------------------------------------------------

struct ChainCase {
    const char *what;
    int rows;
    int memoPages; // 0: short rows; else one row whose memo fills this many pages
};

class ChainedReport : public ReportTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    void SetUp() override
    {
        const ChainCase &c = GetParam();
        std::vector<Row> rows;
        if (c.memoPages > 0) {
            const int per = memoLinesPerPage();
            rows.push_back({{"id", 1}, {"name", "Only"}, {"notes", memoLines("Line", per * (c.memoPages - 1) + per / 2)}});
        } else {
            for (int i = 1; i <= c.rows; ++i)
                rows.push_back({{"id", i}, {"name", QStringLiteral("Object %1").arg(i)}, {"notes", ""}});
        }
        table("object", {FieldDef::integer("id"), FieldDef::character("name", 40), FieldDef::memo("notes")}, rows);
        areas_.setVar("_grandtotal", 0);
        writeLayout("cover", layout({}, QStringLiteral("\"detail\": {\"height\": 40, \"items\": [%1]}, %2")
                                            .arg(textItem("txtCover", 0, 0, 540, 20, "'The cover page'"), pageOfFooter())));
        writeLayout("objects", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"items\": [%1, %2]}, %3")
                                                    .arg(textItem("txtName", 0, 0, 200, 14, "TRIM(name)"),
                                                         textItem("txtNotes", 210, 0, 330, 14, "notes", ", \"stretch\": true"),
                                                         pageOfFooter())));
        // The closing layout prints nothing; it only ends the job.
        writeLayout("closing", layout({}, {}));
    }

    // The counting pass runs section by section, as a report run does to learn
    // where each section starts.
    int countingPass()
    {
        Listener counting(Mode::Counting, areas_, callbacks_);
        counting.queue(path("reports/cover"), "nopageeject noreset");
        counting.run();
        counting.queue(path("reports/objects"), "nopageeject noreset");
        counting.run();
        counting.queue(path("reports/closing"));
        counting.run();
        return counting.pageTotal();
    }

    // The output pass queues everything and runs once.
    void outputPass(const QString &pdf)
    {
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/cover"), "nopageeject noreset");
        out.queue(path("reports/objects"), "NOPAGEEJECT NORESET");
        out.queue(path("reports/closing"), "TO PRINTER PROMPT");
        out.run();
        EXPECT_FALSE(out.jobOpen());
    }
};

TEST_P(ChainedReport, CountingPassTotalIsThePdfsPageCountAndFootersNumberEveryPage)
{
    const int total = countingPass();
    areas_.setVar("_grandtotal", total);
    const QString pdf = path("chain.pdf");
    outputPass(pdf);

    ASSERT_EQ(pdfPages(pdf), total);
    if (GetParam().memoPages > 0) {
        EXPECT_EQ(total, 1 + GetParam().memoPages); // the cover page and the memo's pages
    }
    for (int n = 1; n <= total; ++n)
        EXPECT_TRUE(pdfText(pdf, n).contains(QStringLiteral("Page %1 of %2").arg(n).arg(total))) << "page " << n;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChainedReport,
                         ::testing::Values(ChainCase{"one row", 1, 0}, ChainCase{"37 rows", 37, 0},
                                           ChainCase{"200 rows", 200, 0}, ChainCase{"memo of five pages", 0, 5}),
                         [](const auto &info) {
                             std::string s = info.param.what;
                             for (char &c : s)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return s;
                         });

// --- bands that split across pages -----------------------------------------

TEST_F(ReportTest, RoutineInASplitDetailBandRunsOncePerRowOnThePageTheRowStartsOn)
{
    // The first row fills its page so nearly that the second lands on the next
    // one; the others are longer than what is left of a page, so they split.
    const double lineHeight = typeset("x", reportFont(FontSpec{}), 1000, Align::Left).lineHeight;
    const int filling = int(std::floor(fromPoints(792 - 72 - 16) / lineHeight));
    std::vector<Row> rows;
    for (int i = 1; i <= 6; ++i)
        rows.push_back({{"id", i}, {"name", QStringLiteral("Name %1").arg(i)},
                        {"notes", memoLines(QStringLiteral("r%1 line").arg(i), i == 1 ? filling : 40)}});
    table("object", {FieldDef::integer("id"), FieldDef::character("name", 40), FieldDef::memo("notes")}, rows);
    struct Call {
        uint32_t recno;
        int page;
    };
    std::vector<Call> calls;
    callbacks_.add("indexupdate", [&] {
        calls.push_back({areas_.area("object").recno(), Listener::running()->currentPage()});
        return Value(true);
    });
    writeLayout("detail", layout("object", QStringLiteral("\"detail\": {\"height\": 30, \"items\": [%1, %2, %3]}")
                                               .arg(textItem("txtName", 0, 0, 200, 14, "TRIM(name)"),
                                                    textItem("txtIndex", 400, 0, 100, 14, "IIF(indexupdate(), '', '')"),
                                                    textItem("txtNotes", 0, 14, 540, 14, "notes", ", \"stretch\": true"))));

    Listener counting(Mode::Counting, areas_, callbacks_);
    counting.queue(path("reports/detail"));
    counting.run();
    ASSERT_EQ(calls.size(), 6u);

    calls.clear();
    const QString pdf = path("split.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/detail"));
    out.run();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(out.pageTotal(), counting.pageTotal());

    const int pages = pdfPages(pdf);
    auto pageOf = [&](const QString &text) {
        for (int p = 1; p <= pages; ++p)
            if (pdfLines(pdf, p).contains(text))
                return p;
        return 0;
    };
    bool split = false;
    for (const Call &c : calls) {
        SCOPED_TRACE(c.recno);
        EXPECT_EQ(c.page, pageOf(QStringLiteral("Name %1").arg(c.recno)));
        if (pageOf(QStringLiteral("r%1 line 040").arg(c.recno)) > c.page)
            split = true;
    }
    EXPECT_EQ(calls[1].page, 2); // moved on to the next page before its routine ran
    EXPECT_TRUE(split) << "no row's band went on to the next page, so nothing was split";
}

TEST_F(ReportTest, StretchedMemoContinuesOnTheNextPagesWithoutLosingALine)
{
    const int count = 150;
    table("object", {FieldDef::integer("id"), FieldDef::memo("notes")}, {{{"id", 1}, {"notes", memoLines("Line", count)}}});
    writeLayout("notes", layout("object", QStringLiteral("\"pageHeader\": {\"height\": 20, \"items\": [%1]},"
                                                         "\"detail\": {\"height\": 34, \"items\": [%2, %3]}")
                                              .arg(textItem("txtHead", 0, 0, 540, 14, "'Notes report'"),
                                                   textItem("txtNotes", 0, 0, 540, 14, "notes", ", \"stretch\": true"),
                                                   textItem("txtEnd", 0, 20, 540, 14, "'End of notes'"))));
    const QString pdf = path("memo.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/notes"));
    out.run();

    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 3);
    QStringList body;
    for (int p = 1; p <= pages; ++p) {
        QStringList lines = pdfLines(pdf, p);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.takeFirst(), "Notes report") << "page " << p; // the page header on every page
        body << lines;
    }
    QStringList expected = memoLines("Line", count, "\n").split('\n');
    expected << "End of notes"; // the item below the memo moves down with it
    EXPECT_EQ(body, expected);
}

// --- groups, child rows, order and filter ----------------------------------

TEST_F(ReportTest, GroupHeadersAndFootersFrameEachGroup)
{
    table("object", {FieldDef::character("category", 20), FieldDef::character("name", 20)},
          {{{"category", "Silver"}, {"name", "s1"}}, {{"category", "Art"}, {"name", "a1"}}, {{"category", "Silver"}, {"name", "s2"}},
           {{"category", "Clocks"}, {"name", "c1"}}, {{"category", "Art"}, {"name", "a2"}}, {{"category", "Silver"}, {"name", "s3"}}},
          {{"category", "category"}});
    areas_.area("object").setOrder("category");
    int headersLeft = 0;
    callbacks_.add("groupheaderonexit", [&] {
        ++headersLeft;
        return Value(true);
    });
    writeLayout("groups",
                layout("object",
                       QStringLiteral("\"groups\": [{\"key\": \"category\","
                                      " \"header\": {\"height\": 16, \"onExit\": \"groupheaderonexit()\", \"items\": [%1]},"
                                      " \"footer\": {\"height\": 16, \"items\": [%2]}}],"
                                      "\"detail\": {\"height\": 16, \"items\": [%3]}")
                           .arg(textItem("txtGroup", 0, 0, 300, 14, "'Group ' + TRIM(category)"),
                                textItem("txtEnd", 0, 0, 300, 14, "'End ' + TRIM(category) + ' after ' + TRIM(name)"),
                                textItem("txtName", 20, 0, 300, 14, "TRIM(name)"))));
    const QString pdf = path("groups.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/groups"));
    out.run();

    const QStringList expected = {"Group Art", "a1", "a2", "End Art after a2",
                                  "Group Clocks", "c1", "End Clocks after c1",
                                  "Group Silver", "s1", "s2", "s3", "End Silver after s3"};
    EXPECT_EQ(pdfLines(pdf), expected);
    EXPECT_EQ(headersLeft, 3);
}

TEST_F(ReportTest, ChildRowsOfTwoRelationsAdvanceSideBySide)
{
    table("object", {FieldDef::integer("serialno"), FieldDef::character("name", 20)},
          {{{"serialno", 1}, {"name", "Tea set"}}, {{"serialno", 2}, {"name", "Clock"}}, {{"serialno", 3}, {"name", "Vase"}}});
    table("objectset", {FieldDef::integer("serialno"), FieldDef::character("part", 20)},
          {{{"serialno", 1}, {"part", "cup"}}, {{"serialno", 2}, {"part", "key"}}, {{"serialno", 1}, {"part", "saucer"}},
           {{"serialno", 1}, {"part", "pot"}}},
          {{"serialno", "serialno"}});
    table("comparable", {FieldDef::integer("serialno"), FieldDef::character("sale", 20)},
          {{{"serialno", 1}, {"sale", "auction"}}, {{"serialno", 3}, {"sale", "dealer"}}, {{"serialno", 3}, {"sale", "shop"}}},
          {{"serialno", "serialno"}});
    writeLayout("format-k",
                layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"items\": [%1, %2, %3]}")
                                     .arg(textItem("txtName", 0, 0, 150, 14, "TRIM(name)", ", \"repeat\": false"),
                                          textItem("txtPart", 160, 0, 150, 14, "TRIM(objectset.part)"),
                                          textItem("txtSale", 320, 0, 150, 14, "TRIM(comparable.sale)")),
                       QStringLiteral(", \"children\": [{\"cursor\": \"objectset\", \"tag\": \"serialno\", \"key\": \"serialno\"},"
                                      " {\"cursor\": \"comparable\", \"tag\": \"serialno\", \"key\": \"serialno\"}]")));

    std::vector<Page> pages;
    Listener::Options o;
    o.showPreview = [&](forms::PreviewWindow &w) { pages = w.pages(); };
    Listener preview(Mode::Preview, areas_, callbacks_, o);
    preview.queue(path("reports/format-k"));
    preview.run();
    ASSERT_EQ(pages.size(), 1u);

    // Rows of the page: the texts at each height, left to right.
    std::map<int, QStringList> rows;
    for (const DrawOp &op : pages[0].ops)
        if (op.kind == DrawOp::Text)
            rows[int(op.rect.top())] << QStringLiteral("%1:%2").arg(int(op.rect.left() / kUnitsPerPoint / 160)).arg(op.text);
    QStringList got;
    for (auto &[y, texts] : rows)
        got << texts.join(' ');
    const QStringList expected = {
        "0:Tea set 1:cup 2:auction", // the longer list (three set lines) sets how often the row repeats
        "1:saucer",
        "1:pot",
        "0:Clock 1:key",             // no comparable: that column stays blank
        "0:Vase 2:dealer",
        "2:shop",
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(areas_.area("objectset").order(), ""); // the layout put the child in its tag's order only while it ran
}

TEST_F(ReportTest, LayoutWalksItsCursorInOrderAndFilterAndLeavesItWhereItWas)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 6; ++i)
        rows.push_back({{"id", i}, {"name", QStringLiteral("n%1").arg(7 - i)}});
    platform::dbf::Cursor &c = table("object", {FieldDef::integer("id"), FieldDef::character("name", 20)}, rows,
                                     {{"name", "name"}});
    c.setOrder("name");
    c.setFilter([](platform::dbf::Cursor &cur) { return cur.value("id").toInt() % 2 == 0; });
    c.goTop();
    c.skip(1);
    const uint32_t before = c.recno();
    writeLayout("list", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"items\": [%1]}")
                                             .arg(textItem("txtName", 0, 0, 200, 14, "TRIM(name) + ' #' + ALLTRIM(STR(RECNO()))"))));
    const QString pdf = path("list.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/list"));
    out.run();
    EXPECT_EQ(pdfLines(pdf), (QStringList{"n1 #6", "n3 #4", "n5 #2"}));
    EXPECT_EQ(c.recno(), before);
}

// A chain queues every section and runs once: a section queued with
// keepCursors prints its cursor as its step left it, and a routine it calls
// reads the row the layout is on, though the cursor moved on before the run.
TEST_F(ReportTest, SectionQueuedWithItsCursorsPrintsThemAsTheyStoodWhenQueued)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 4; ++i)
        rows.push_back({{"id", i}, {"name", QStringLiteral("n%1").arg(5 - i)}});
    platform::dbf::Cursor &c = table("object", {FieldDef::integer("id"), FieldDef::character("name", 20)}, rows,
                                     {{"name", "name"}});
    QStringList seen;
    callbacks_.add("seen", [&] {
        seen << Listener::running()->areas().find("object")->text("name").trimmed();
        return Value(true);
    });
    writeLayout("list", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"onRowEntry\": \"seen()\", \"items\": [%1]}")
                                             .arg(textItem("txtName", 0, 0, 200, 14, "TRIM(name)"))));
    const QString pdf = path("kept.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    c.setOrder("name");
    c.setFilter([](platform::dbf::Cursor &cur) { return cur.value("id").toInt() != 2; });
    out.queue(path("reports/list"), "nopageeject noreset", {.keepCursors = true});
    // What a later step does to the cursor before the one run.
    c.setOrder("");
    c.clearFilter();
    c.goBottom();
    out.queue(path("reports/list"));
    out.run();
    EXPECT_EQ(pdfLines(pdf), (QStringList{"n1", "n2", "n4", "n4", "n3", "n2", "n1"}));
    EXPECT_EQ(seen, (QStringList{"n1", "n2", "n4", "n4", "n3", "n2", "n1"}));
    EXPECT_EQ(c.recno(), 4u) << "the live cursor stays where the caller left it";
}

// --- labels ------------------------------------------------------------------

TEST_F(ReportTest, LabelsAlreadyUsedLeaveTheFirstPositionsOfTheSheetBlank)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 28; ++i)
        rows.push_back({{"id", i}});
    table("label", {FieldDef::integer("id")}, rows);
    // Three columns of ten labels, 2 5/8 by 1 inch.
    writeLayout("5160", layout("label", QStringLiteral("\"detail\": {\"height\": 72, \"items\": [%1]}")
                                            .arg(textItem("txtId", 9, 9, 160, 14, "'Label' + STR(id, 3)")),
                               ", \"labels\": {\"columns\": 3, \"rows\": 10, \"width\": 189, \"height\": 72,"
                               " \"columnPitch\": 198, \"rowPitch\": 72, \"left\": 13.5, \"top\": 36}"));
    const QString pdf = path("labels.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/5160"), {}, QueueOptions{5});
    out.run();

    ASSERT_EQ(pdfPages(pdf), 2); // 25 labels on the first sheet, 3 on the second
    std::map<int, std::pair<int, int>> at; // label number -> page, position on its sheet
    for (const PdfWord &w : pdfWords(pdf)) {
        if (w.text == "Label")
            continue;
        const int col = int(std::lround((w.x - 9 - 13.5) / 198));
        const int row = int(std::floor((w.y - 36) / 72));
        at[w.text.toInt()] = {w.page, row * 3 + col};
    }
    ASSERT_EQ(at.size(), 28u);
    EXPECT_EQ(at[1], std::make_pair(1, 5)); // the sixth position
    EXPECT_EQ(at[2], std::make_pair(1, 6));
    EXPECT_EQ(at[25], std::make_pair(1, 29));
    EXPECT_EQ(at[26], std::make_pair(2, 0)); // the next sheet starts at its first position
    for (const auto &[label, where] : at)
        EXPECT_FALSE(where.first == 1 && where.second < 5) << "label " << label << " in a used position";

    Listener tooMany(Mode::Counting, areas_, callbacks_);
    tooMany.queue(path("reports/5160"), {}, QueueOptions{30});
    EXPECT_THROW(tooMany.run(), LayoutError);
}

// --- refusals and clauses ----------------------------------------------------

TEST_F(ReportTest, LayoutNamingSomethingUnknownIsRefusedBeforeAnythingIsPrinted)
{
    table("object", {FieldDef::integer("id"), FieldDef::character("name", 20)}, {{{"id", 1}, {"name", "Vase"}}});
    areas_.setVar("_alt_date", QDate(2024, 3, 1));
    int goodRan = 0;
    callbacks_.add("indexupdate", [&] {
        ++goodRan;
        return Value(true);
    });
    writeLayout("good", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"items\": [%1]}")
                                             .arg(textItem("txtName", 0, 0, 200, 14, "IIF(indexupdate(), name, '')"))));
    struct Case {
        const char *expr;
        const char *reason; // what the message must say besides the layout and the item
    };
    const Case cases[] = {
        {"NOSUCHFN(name)", "unknown function NOSUCHFN()"},
        {"DTOC(_alt_date) + _nosuchvar", "unknown variable or field _nosuchvar"},
        {"object.nosuch", "unknown field object.nosuch"},
        {"otheralias.name", "unknown field otheralias.name"},
        {"shell('rm -rf /')", "unknown function shell()"},
        {"TRANSFORM(1, '@Q 999')", "@Q"},
        {"TRIM(name", "\")\" expected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        writeLayout("bad", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"items\": [%1]}")
                                                .arg(textItem("txtBad", 0, 0, 200, 14, c.expr))));
        const QString pdf = path("refused.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/good"), "nopageeject noreset");
        out.queue(path("reports/bad"));
        try {
            out.run();
            ADD_FAILURE() << "the layout was not refused";
        } catch (const LayoutError &e) {
            const QString what = QString::fromStdString(e.what());
            EXPECT_TRUE(what.contains("\"bad\"")) << e.what();
            EXPECT_TRUE(what.contains("\"txtBad\"")) << e.what();
            EXPECT_TRUE(what.contains(QLatin1String(c.reason))) << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_EQ(goodRan, 0) << "the good layout of the same run was laid out";
        EXPECT_EQ(out.pageTotal(), 0);
        EXPECT_EQ(out.queued(), 0);
    }
}

TEST_F(ReportTest, FailureWhileLayingOutWritesNoFile)
{
    table("object", {FieldDef::integer("id")}, {{{"id", 1}}, {{"id", 0}}});
    writeLayout("divide", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"items\": [%1]}")
                                               .arg(textItem("txtRatio", 0, 0, 200, 14, "STR(100 / id)"))));
    const QString pdf = path("failed.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/divide"));
    try {
        out.run();
        ADD_FAILURE() << "division by zero went unnoticed";
    } catch (const LayoutError &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("txtRatio")) << e.what();
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("division by zero")) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(out.jobOpen());
}

TEST_F(ReportTest, QueueRefusesMissingFilesFilesThatAreNotLayoutsAndUnknownClauses)
{
    writeLayout("ok", layout({}, QStringLiteral("\"detail\": {\"height\": 16, \"items\": []}")));
    QFile junk(path("reports/junk.tvl"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("DELETE FILE *.*");
    junk.close();

    Listener l(Mode::Counting, areas_, callbacks_);
    EXPECT_THROW(l.queue(path("reports/missing")), LayoutError);
    try {
        l.queue(path("reports/junk"));
        ADD_FAILURE();
    } catch (const LayoutError &e) {
        EXPECT_EQ(e.number(), LayoutError::kNotALayout);
    }
    EXPECT_THROW(l.queue(path("reports/ok"), "nopageeject to preview"), LayoutError);
    EXPECT_EQ(l.queued(), 0);
    l.queue(path("REPORTS/OK.TVL"), "NoPageEject NoReset"); // letter case of names and clauses does not matter
    EXPECT_EQ(l.queued(), 1);
}

TEST_F(ReportTest, WithoutNoresetPageNumbersStartAgainWhileThePageTotalRunsOn)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 70; ++i)
        rows.push_back({{"id", i}});
    table("object", {FieldDef::integer("id")}, rows);
    const QString footer = QStringLiteral("\"pageFooter\": {\"height\": 20, \"items\": [%1]}")
                               .arg(textItem("txtNo", 0, 4, 300, 14, "'No ' + ALLTRIM(STR(PAGENO())) + ' total ' + ALLTRIM(STR(PAGETOTAL()))"));
    writeLayout("first", layout("object", QStringLiteral("\"detail\": {\"height\": 14, \"items\": [%1]}, %2")
                                              .arg(textItem("txtId", 0, 0, 100, 14, "STR(id)"), footer)));
    writeLayout("second", layout({}, QStringLiteral("\"detail\": {\"height\": 14, \"items\": []}, %1").arg(footer)));
    const QString pdf = path("numbers.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/first"), "nopageeject");
    out.queue(path("reports/second"), "nopageeject");
    out.run();
    EXPECT_TRUE(out.jobOpen()); // the last layout kept the job open
    EXPECT_FALSE(QFileInfo::exists(pdf));
    out.endJob();

    ASSERT_EQ(pdfPages(pdf), 3);
    EXPECT_TRUE(pdfText(pdf, 2).contains("No 2 total 2"));
    EXPECT_TRUE(pdfText(pdf, 3).contains("No 1 total 3"));
    EXPECT_EQ(out.currentPage(), 1);
    EXPECT_EQ(out.pageTotal(), 3);
}

// --- outputs -------------------------------------------------------------------

TEST_F(ReportTest, PrinterJobGoesThroughThePromptAndPrintsNothingWhenItIsCancelled)
{
    table("object", {FieldDef::integer("id")}, {{{"id", 1}}, {{"id", 2}}});
    writeLayout("each", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"newPage\": true, \"items\": [%1]}")
                                             .arg(textItem("txtId", 0, 0, 100, 14, "'Object ' + ALLTRIM(STR(id))"))));
    const QString printed = path("printed.pdf");
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        int prompts = 0;
        Listener::Options o;
        o.document = {"Estate of Ann Client", "Jane Appraiser", "Ann Client"};
        o.printPrompt = [&](QPrinter &printer) {
            ++prompts;
            EXPECT_EQ(printer.docName(), "Estate of Ann Client") << "the job is named for the report";
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return confirm;
        };
        Listener l(Mode::Printer, areas_, callbacks_, o);
        l.queue(path("reports/each"), "TO PRINTER PROMPT");
        l.run();
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(l.printedPages(), confirm ? 2 : 0);
        EXPECT_EQ(QFileInfo::exists(printed), confirm);
    }
    EXPECT_EQ(pdfPages(printed), 2);
    EXPECT_TRUE(pdfText(printed, 2).contains("Object 2"));
    // Printed to a PDF file, the file says what it is, whose and for whom.
    QProcess info;
    info.start("pdfinfo", {"-enc", "UTF-8", printed});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    for (const char *line : {"^Title:\\s+Estate of Ann Client$", "^Author:\\s+Jane Appraiser$", "^Subject:\\s+Ann Client$"})
        EXPECT_TRUE(said.contains(QRegularExpression(QString::fromLatin1(line), QRegularExpression::MultilineOption)))
            << line << "\n" << said.toStdString();
}

TEST_F(ReportTest, PicturesAreDrawnOnlyFromPictureFilesAndDecodedOnceAcrossPasses)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 160));
    ASSERT_TRUE(photo.save(path("Photo.JPG"), "JPG"));
    QFile script(path("notapicture.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch ran\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeUser);
    // A stored Windows-style path with other letter case, a script and a missing file.
    const QString stored = QDir::toNativeSeparators(path("photo.jpg")).replace('/', '\\');
    table("object", {FieldDef::integer("id"), FieldDef::character("image1", 200)},
          {{{"id", 1}, {"image1", stored}}, {{"id", 2}, {"image1", path("notapicture.sh")}},
           {{"id", 3}, {"image1", path("missing.jpg")}}, {{"id", 4}, {"image1", path("Photo.JPG")}}});
    writeLayout("pictures", layout("object", QStringLiteral("\"detail\": {\"height\": 120, \"items\": [%1, "
                                                            "{\"type\": \"picture\", \"name\": \"picImage\", \"x\": 100,"
                                                            " \"y\": 0, \"width\": 144, \"height\": 108, \"path\": \"image1\"}]}")
                                                 .arg(textItem("txtId", 0, 0, 90, 14, "STR(id)"))));

    auto cache = std::make_shared<PictureCache>();
    Listener::Options o;
    o.pictures = cache;
    Listener counting(Mode::Counting, areas_, callbacks_, o);
    counting.queue(path("reports/pictures"));
    counting.run();
    EXPECT_EQ(cache->decodes(), 0); // pages break without the pixels

    o.pdfPath = path("pictures.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, o);
    out.queue(path("reports/pictures"));
    out.run();
    Listener::Options po = o;
    po.showPreview = [](forms::PreviewWindow &) {};
    Listener preview(Mode::Preview, areas_, callbacks_, po);
    preview.queue(path("reports/pictures"));
    preview.run();
    EXPECT_EQ(cache->decodes(), 1); // one file, found under two spellings, read once

    QProcess images;
    images.start("pdfimages", {"-list", o.pdfPath});
    ASSERT_TRUE(images.waitForFinished(30000));
    const QStringList list = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(list.size() - 2, 2) << list.join('\n').toStdString(); // two heading lines, then rows 1 and 4
    EXPECT_FALSE(QFileInfo::exists(path("ran")));
}

TEST_F(ReportTest, TheCountingPassDecodesTheFirstPicturesForThePdfButNoMoreThanThePdfHolds)
{
    // Eight pictures, one to a page, then a script and a missing file, which
    // the PDF swaps for the missing-picture mark and so must not wait decoded.
    std::vector<Row> rows;
    for (int i = 1; i <= 8; ++i) {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(QColor(30 * i, 90, 160));
        const QString file = path(QStringLiteral("photo%1.jpg").arg(i));
        ASSERT_TRUE(photo.save(file, "JPG"));
        rows.push_back({{"id", i}, {"image1", file}});
    }
    QFile script(path("notapicture.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch ran\n");
    script.close();
    rows.push_back({{"id", 9}, {"image1", path("notapicture.sh")}});
    rows.push_back({{"id", 10}, {"image1", path("missing.jpg")}});
    table("object", {FieldDef::integer("id"), FieldDef::character("image1", 200)}, rows);
    writeLayout("pictures", layout("object", QStringLiteral("\"detail\": {\"height\": 650, \"items\": [%1, "
                                                            "{\"type\": \"picture\", \"name\": \"picImage\", \"x\": 100,"
                                                            " \"y\": 0, \"width\": 144, \"height\": 108, \"path\": \"image1\"}]}")
                                                 .arg(textItem("txtId", 0, 0, 90, 14, "STR(id)"))));

    struct Case {
        const char *what;
        double dpi;
    };
    // Pending pixels are reckoned at the frame, 2 by 1.5 inches: 1.1 MB a
    // picture at 300 an inch, 108 MB at 3,000.
    const Case cases[] = {{"a short report's pictures are all started", 300}, {"a bound stops them", 3000}};
    int64_t allAt300 = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto cache = std::make_shared<PictureCache>();
        Listener::Options o;
        o.pictures = cache;
        o.pictureDpi = c.dpi;
        o.decodeWhileCounting = true;
        {
            Listener counting(Mode::Counting, areas_, callbacks_, o);
            counting.queue(path("reports/pictures"));
            counting.run();
        }
        const int64_t started = cache->pendingBytes();
        if (c.dpi == 300) {
            allAt300 = started;
            EXPECT_GT(started, 0);
        } else {
            const double all = allAt300 * (c.dpi / 300) * (c.dpi / 300);
            EXPECT_GT(started, 0);
            EXPECT_LT(double(started), all * 0.95) << "every picture was started";
        }

        o.decodeWhileCounting = false;
        o.pdfPath = path("pictures.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, o);
        out.queue(path("reports/pictures"));
        out.run();
        EXPECT_EQ(cache->pendingBytes(), 0) << "decoded while counting and never drawn";
        EXPECT_EQ(cache->decodes(), 8);
        const QStringList list = pdfTool("pdfimages", {"-list", o.pdfPath}).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(list.size() - 2, 8) << list.join('\n').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("ran")));
}

TEST_F(ReportTest, PicturesAreEmbeddedAt300PixelsAnInchOfTheirPrintedSizeButNeverAboveTheirOwn)
{
    // A frame of 2 by 1.5 inches holds 600 by 450 pixels at 300 an inch.
    struct Case {
        const char *what;
        QSize source, embedded;
    };
    const Case cases[] = {
        {"a camera picture is scaled down to the printed size", {2400, 1800}, {600, 450}},
        {"a square one fits the frame's height", {1200, 1200}, {450, 450}},
        {"a small one keeps its own pixels", {400, 300}, {400, 300}},
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        QImage picture(cases[i].source, QImage::Format_RGB32);
        picture.fill(QColor(40, 90 + int(i) * 40, 160));
        const QString file = path(QStringLiteral("p%1.png").arg(i));
        ASSERT_TRUE(picture.save(file));
        rows.push_back({{"id", int(i + 1)}, {"image1", file}});
    }
    table("object", {FieldDef::integer("id"), FieldDef::character("image1", 200)}, rows);
    writeLayout("pictures", layout("object", "\"detail\": {\"height\": 120, \"items\": [{\"type\": \"picture\", "
                                             "\"name\": \"picImage\", \"x\": 0, \"y\": 0, \"width\": 144, "
                                             "\"height\": 108, \"path\": \"image1\"}]}"));
    const QString pdf = path("pictures.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(path("reports/pictures"));
    out.run();
    QProcess images;
    images.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    // page num type width height ...: two heading lines, then one line a picture in the order printed.
    QStringList list = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(list.size(), int(std::size(cases))) << list.join('\n').toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QStringList columns = list[qsizetype(i)].split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(QSize(columns[3].toInt(), columns[4].toInt()), cases[i].embedded);
    }
}

TEST_F(ReportTest, ShippedCategoryListRunsEndToEnd)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({{"category", QStringLiteral("Category %1").arg(i, 2, 10, QChar('0'))},
                        {"cat_desc", QStringLiteral("Description of category %1").arg(i)}, {"show", true}});
    table("category", {FieldDef::character("category", 30), FieldDef::character("cat_desc", 60), FieldDef::logical("show")},
          rows, {{"category", "UPPER(category)"}});
    areas_.area("category").setOrder("category");
    const QString pdf = path("category.pdf");
    Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
    out.queue(QStringLiteral(TAVRELL_SHIPPED_REPORTS) + QStringLiteral("/category"));
    out.run();

    const int pages = pdfPages(pdf);
    ASSERT_EQ(pages, out.pageTotal());
    ASSERT_GE(pages, 2);
    const QString all = pdfText(pdf);
    EXPECT_EQ(all.count("Category List"), 1);
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfText(pdf, p);
        EXPECT_TRUE(text.contains("Description")) << "page header on page " << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(p)));
    }
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Category %1 +Description of category %2\\b")
                                                        .arg(i, 2, 10, QChar('0'))
                                                        .arg(i))))
            << i;
}

} // namespace
} // namespace platform::report::testing
