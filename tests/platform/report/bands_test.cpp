// What the summary sections of an appraisal report need of the bands: running
// sums and counts that agree with the rows printed, a routine that runs once
// per object however many child rows it has, and group headers that stay with
// their rows.

#include "helpers.h"

#include <QRegularExpression>

#include <map>

namespace platform::report::testing {
namespace {

using Mode = Listener::Mode;
using platform::dbf::Decimal;

const char *const kCategories[] = {"Art", "Clocks", "Silver"};

// 36 objects, twelve in each of three categories, with values in cents that
// do not add up to round figures.
class GroupedObjects : public ReportTest {
protected:
    void SetUp() override
    {
        std::vector<Row> rows;
        for (int i = 1; i <= 36; ++i)
            rows.push_back({{"id", i}, {"category", kCategories[(i * 7) % 3]},
                            {"value", Decimal::currency(int64_t(i) * 1234567 + 1)}});
        table("object", {FieldDef::integer("id"), FieldDef::character("category", 20), FieldDef::currency("value")}, rows,
              {{"category", "category"}});
        areas_.area("object").setOrder("category");
    }

    // What the table holds, per category and in all, for the rows `keep` takes.
    std::map<QString, std::pair<int64_t, int>> expectedTotals(const std::function<bool(int)> &keep) const
    {
        std::map<QString, std::pair<int64_t, int>> sums;
        for (int i = 1; i <= 36; ++i) {
            if (!keep(i))
                continue;
            for (const QString &k : {QString::fromLatin1(kCategories[(i * 7) % 3]), QStringLiteral("all")}) {
                sums[k].first += int64_t(i) * 1234567 + 1;
                sums[k].second += 1;
            }
        }
        return sums;
    }
};

QString money(int64_t tenThousandths)
{
    return QString::fromStdString(Decimal::currency(tenThousandths).toString(4));
}

TEST_F(GroupedObjects, RunningSumsGiveSubtotalsAndAGrandTotalThatAgreeWithTheTableAlsoUnderAFilter)
{
    writeLayout("summary",
                layout("object",
                       QStringLiteral("\"groups\": [{\"key\": \"category\","
                                      " \"header\": {\"height\": 16, \"items\": [%1]},"
                                      " \"footer\": {\"height\": 16, \"items\": [%2]}}],"
                                      "\"detail\": {\"height\": 24, \"items\": [%3]},"
                                      "\"summary\": {\"height\": 16, \"items\": [%4]},"
                                      "\"pageFooter\": {\"height\": 16, \"items\": [%5]}")
                           .arg(textItem("txtGroup", 0, 0, 300, 14, "'Group ' + TRIM(category)"),
                                textItem("txtSub", 0, 0, 500, 14, "'Subtotal ' + TRIM(category) + ' ' + STR(catCount, 3) + ' ' + TRANSFORM(catValue)"),
                                textItem("txtRow", 0, 0, 500, 14, "'Row ' + STR(id, 3) + ' ' + TRANSFORM(value)"),
                                textItem("txtAll", 0, 0, 500, 14, "'Total ' + STR(allCount, 3) + ' ' + TRANSFORM(allValue)"),
                                textItem("txtPage", 0, 0, 500, 14, "'Page value ' + TRANSFORM(pageValue)")),
                       ", \"variables\": ["
                       "{\"name\": \"catValue\", \"calc\": \"sum\", \"expr\": \"value\", \"reset\": \"group 1\"},"
                       "{\"name\": \"catCount\", \"calc\": \"count\", \"reset\": \"group 1\"},"
                       "{\"name\": \"allValue\", \"calc\": \"sum\", \"expr\": \"value\"},"
                       "{\"name\": \"allCount\", \"calc\": \"count\", \"reset\": \"report\"},"
                       "{\"name\": \"pageValue\", \"calc\": \"sum\", \"expr\": \"value\", \"reset\": \"page\"}]"));
    struct Case {
        const char *what;
        std::function<bool(int)> keep;
    };
    const Case cases[] = {
        {"every object", [](int) { return true; }},
        {"an object filter", [](int id) { return id % 4 != 1 && id != 20; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::dbf::Cursor &object = areas_.area("object");
        object.setFilter([keep = c.keep](platform::dbf::Cursor &row) { return keep(int(row.value("id").toInt())); });
        const QString pdf = path("summary.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/summary"));
        out.run();

        const auto expected = expectedTotals(c.keep);
        QStringList subtotals, wanted;
        QString total;
        for (const QString &line : pdfLines(pdf)) {
            if (line.startsWith("Subtotal"))
                subtotals << line.simplified();
            if (line.startsWith("Total"))
                total = line.simplified();
        }
        for (const char *cat : kCategories) {
            const auto &[sum, count] = expected.at(QString::fromLatin1(cat));
            wanted << QStringLiteral("Subtotal %1 %2 %3").arg(cat).arg(count).arg(money(sum));
        }
        EXPECT_EQ(subtotals, wanted);
        EXPECT_EQ(total, QStringLiteral("Total %1 %2").arg(expected.at("all").second).arg(money(expected.at("all").first)));

        // Each page's sum is the sum of the rows on that page.
        ASSERT_GE(pdfPages(pdf), 2) << "the fixture must run over a page break";
        for (int p = 1; p <= pdfPages(pdf); ++p) {
            Decimal rows;
            QString footer;
            for (const QString &line : pdfLines(pdf, p)) {
                QStringList f = line.simplified().split(' ');
                if (f.first() == "Row") {
                    Decimal d;
                    ASSERT_TRUE(Decimal::parse(f.last().toStdString(), d));
                    rows = rows + d;
                }
                if (line.startsWith("Page value"))
                    footer = f.last();
            }
            Decimal shown;
            ASSERT_TRUE(Decimal::parse(footer.toStdString(), shown)) << footer.toStdString();
            EXPECT_EQ(shown, rows) << "page " << p; // a page without rows shows 0
        }
    }
}

TEST_F(ReportTest, TheRowEntryHandlerRunsOncePerObjectHoweverManyChildRowsItHas)
{
    std::vector<Row> objects, parts;
    for (int i = 1; i <= 36; ++i) {
        objects.push_back({{"serialno", i}, {"name", QStringLiteral("Object %1").arg(i)}});
        for (int k = 0; k < i % 4; ++k) // none to three set lines
            parts.push_back({{"serialno", i}, {"part", QStringLiteral("part %1.%2").arg(i).arg(k)}});
    }
    table("object", {FieldDef::integer("serialno"), FieldDef::character("name", 20)}, objects);
    table("objectset", {FieldDef::integer("serialno"), FieldDef::character("part", 20)}, parts, {{"serialno", "serialno"}});
    std::vector<uint32_t> indexed;
    int entries = 0;
    callbacks_.add("indexupdate", [&] {
        indexed.push_back(areas_.area("object").recno());
        return Value(true);
    });
    callbacks_.add("bandentry", [&] {
        ++entries;
        return Value(true);
    });
    writeLayout("sets", layout("object",
                               QStringLiteral("\"detail\": {\"height\": 16, \"onRowEntry\": \"indexupdate()\", "
                                              "\"onEntry\": \"bandentry()\", \"items\": [%1, %2]}")
                                   .arg(textItem("txtName", 0, 0, 150, 14, "TRIM(name)", ", \"repeat\": false"),
                                        textItem("txtPart", 160, 0, 150, 14, "TRIM(objectset.part)")),
                               ", \"children\": [{\"cursor\": \"objectset\", \"tag\": \"serialno\", \"key\": \"serialno\"}]"));
    Listener counting(Mode::Counting, areas_, callbacks_);
    counting.queue(path("reports/sets"));
    counting.run();
    ASSERT_EQ(indexed.size(), 36u);
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_EQ(indexed[i], i + 1);
    EXPECT_EQ(entries, 9 * (1 + 1 + 2 + 3)); // the band's own handler runs for each of its repeats
}

// Letter paper with the default margins holds 45 bands of 16 points.
class GroupPages : public ReportTest {
protected:
    // `continued`: the header's band for the pages its group goes on to, or none.
    void writeGroups(int first, int second, bool repeat, const QString &continued = {})
    {
        std::vector<Row> rows;
        for (int i = 1; i <= first + second; ++i)
            rows.push_back({{"id", i}, {"category", i <= first ? "Art" : "Books"}});
        if (!areas_.find("object"))
            table("object", {FieldDef::integer("id"), FieldDef::character("category", 20)}, rows);
        const QString more =
            continued.isEmpty()
                ? QString()
                : QStringLiteral(", \"continued\": {\"height\": 16, \"items\": [%1]}").arg(textItem("txtMore", 0, 0, 300, 14, continued));
        writeLayout("groups", layout("object", QStringLiteral("\"groups\": [{\"key\": \"category\", \"header\": {\"height\": 16, "
                                                              "\"repeatOnNewPage\": %1, \"items\": [%2]%4}}],"
                                                              "\"detail\": {\"height\": 16, \"items\": [%3]}")
                                                   .arg(repeat ? "true" : "false",
                                                        textItem("txtGroup", 0, 0, 300, 14, "'Group ' + TRIM(category)"),
                                                        textItem("txtRow", 20, 0, 300, 14, "'Row ' + ALLTRIM(STR(id))"), more)));
    }
    QStringList page(int n)
    {
        const QString pdf = path("groups.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/groups"));
        out.run();
        return pdfLines(pdf, n);
    }
};

TEST_F(GroupPages, AGroupHeaderThatWouldFallLastOnAPageMovesToTheNext)
{
    writeGroups(43, 3, false); // header and 43 rows leave room for one more band: only the next header
    const QStringList first = page(1);
    EXPECT_EQ(first.last(), "Row 43");
    EXPECT_FALSE(first.contains("Group Books"));
    EXPECT_EQ(page(2).mid(0, 2), (QStringList{"Group Books", "Row 44"}));
}

TEST_F(GroupPages, AGroupHeaderCanRepeatOnThePagesItsGroupGoesOnTo)
{
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        writeGroups(60, 0, repeat); // the rows are written once, the layout each time
        const QStringList second = page(2);
        ASSERT_FALSE(second.isEmpty());
        EXPECT_EQ(second.first(), repeat ? QStringLiteral("Group Art") : QStringLiteral("Row 45"));
        EXPECT_EQ(second.count("Group Art"), repeat ? 1 : 0);
    }
}


// A page header whose banner row may be empty and a footer whose address
// lines may be: the rows that print nothing give their room to the body, the
// rows that print keep their places on the page.
TEST_F(ReportTest, CollapsingItemsThatPrintNothingGiveUpTheirRows)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({{"id", i}});
    table("object", {FieldDef::integer("id")}, rows);
    const QString collapse = QStringLiteral(", \"collapse\": true");
    // Letter paper less the margins is 720 points: 620 for the body, 31 rows of 20.
    writeLayout("frame",
                layout("object", QStringLiteral("\"pageHeader\": {\"height\": 60, \"items\": [%1, %2, %3]},"
                                                "\"detail\": {\"height\": 20, \"items\": [%4]},"
                                                "\"pageFooter\": {\"height\": 40, \"items\": [%5, %6]}")
                                     .arg(textItem("txtBanner", 0, 0, 200, 30, "banner", collapse + ", \"printWhen\": \"showbanner\""),
                                          textItem("txtSide", 300, 0, 200, 30, "side", collapse),
                                          textItem("txtHeading", 0, 40, 200, 12, "'Heading'"),
                                          textItem("txtBody", 0, 0, 200, 14, "'Row ' + ALLTRIM(STR(id))"),
                                          textItem("txtNote", 0, 0, 300, 20, "note", collapse),
                                          textItem("txtPage", 0, 24, 300, 12, "'Page ' + ALLTRIM(STR(PAGENO()))", collapse))));
    struct Case {
        const char *what;
        bool showBanner;
        const char *banner, *side, *note;
        double up;     // how far the heading moves up
        int firstPage; // rows on the first page
    };
    const Case cases[] = {
        {"every row prints", true, "Banner", "Side", "Note", 0, 31},
        {"an empty item beside one that prints keeps the row", true, "", "Side", "Note", 0, 31},
        {"a row of empty items is cut out", true, "", "", "Note", 30, 32},
        {"an item hidden by its condition counts as empty", false, "Banner", "", "Note", 30, 32},
        {"an empty footer row gives the body room; the page number never collapses", true, "Banner", "", "", 0, 32},
    };
    std::map<QString, double> base;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        areas_.setVar("showbanner", c.showBanner);
        areas_.setVar("banner", QString::fromLatin1(c.banner));
        areas_.setVar("side", QString::fromLatin1(c.side));
        areas_.setVar("note", QString::fromLatin1(c.note));
        const QString pdf = path("frame.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/frame"));
        out.run();
        std::map<QString, double> y;
        for (const PdfWord &w : pdfWords(pdf))
            if (w.page == 1)
                y[w.text] = w.y;
        ASSERT_TRUE(y.count("Heading") && y.count("Page"));
        if (base.empty())
            base = y;
        EXPECT_NEAR(base["Heading"] - y["Heading"], c.up, 0.5);
        EXPECT_NEAR(y["Page"], base["Page"], 0.5) << "the footer's last line stays at the bottom margin";
        EXPECT_EQ(pdfLines(pdf, 1).filter(QRegularExpression("^Row \\d+$")).size(), c.firstPage);
    }
}

TEST_F(GroupPages, AGroupThatGoesOnToAPageSaysSoAtItsTop)
{
    writeGroups(60, 40, false, "TRIM(category) + ' goes on'");
    // Page 1: the Art header and 44 rows; page 2: rows 45 to 60, the Books header and 27 rows.
    EXPECT_EQ(page(1).count("Art goes on"), 0) << "not where the group starts";
    const QStringList second = page(2);
    ASSERT_GE(second.size(), 2);
    EXPECT_EQ(second.mid(0, 2), (QStringList{"Art goes on", "Row 45"}));
    EXPECT_FALSE(second.contains("Books goes on"));
    const QStringList third = page(3);
    ASSERT_GE(third.size(), 2);
    EXPECT_EQ(third.mid(0, 2), (QStringList{"Books goes on", "Row 88"}));
    EXPECT_FALSE(third.contains("Art goes on")) << "a group that has ended goes on nowhere";
}

// A detail band that goes on to further pages opens each of them with its
// own line saying whose the page is; the pages it has no part of do not.
class ContinuedRows : public ReportTest {
protected:
    // Each row prints "Row n" and `lines` - 1 lines more in one stretching text.
    platform::dbf::Cursor &objects(const std::vector<int> &lines)
    {
        std::vector<Row> rows;
        for (size_t i = 0; i < lines.size(); ++i)
            rows.push_back({{"id", int(i + 1)}, {"lines", lines[i]}});
        return table("object", {FieldDef::integer("id"), FieldDef::integer("lines")}, rows);
    }
    // `rule`: a dividing line in the band's foot.
    QStringList pages(double bandHeight, bool rule = false)
    {
        const QString line = rule ? QStringLiteral(", {\"type\": \"line\", \"x\": 0, \"y\": %1, \"width\": 300, \"height\": 0}")
                                        .arg(bandHeight - 2)
                                  : QString();
        writeLayout("rows", layout("object", QStringLiteral("\"detail\": {\"height\": %1, \"items\": [%2%4], "
                                                            "\"continued\": {\"height\": 16, \"items\": [%3]}}")
                                                 .arg(bandHeight)
                                                 .arg(textItem("txtRow", 0, 0, 300, 14,
                                                               "'Row ' + ALLTRIM(STR(id)) + REPLICATE(CHR(13) + CHR(10) + "
                                                               "'line of ' + ALLTRIM(STR(id)), lines - 1)",
                                                               ", \"stretch\": true"),
                                                      textItem("txtMore", 0, 0, 300, 14, "'More of row ' + ALLTRIM(STR(id))"),
                                                      line)));
        const QString pdf = path("rows.pdf");
        Listener out(Mode::Pdf, areas_, callbacks_, pdfOptions(pdf));
        out.queue(path("reports/rows"));
        out.run();
        QStringList text;
        for (int p = 1; p <= pdfPages(pdf); ++p)
            text << pdfLines(pdf, p).join('\n');
        return text;
    }
};

TEST_F(ContinuedRows, ARowThatRunsOverPagesNamesItselfAtTheTopOfEachFurtherOne)
{
    objects({1, 150, 1});
    const QStringList text = pages(20);
    ASSERT_GE(text.size(), 3);
    EXPECT_FALSE(text[0].contains("More of")) << "the row starts here";
    int lines = 0;
    for (int p = 0; p < text.size(); ++p) {
        lines += int(text[p].count("line of 2"));
        if (p > 0 && text[p].contains("line of 2")) {
            EXPECT_TRUE(text[p].startsWith("More of row 2\n")) << "page " << p + 1 << ":\n" << text[p].toStdString();
        }
    }
    EXPECT_EQ(lines, 149) << "no line lost or doubled";
    for (const QString &page : text) {
        EXPECT_FALSE(page.contains("More of row 1"));
        EXPECT_FALSE(page.contains("More of row 3"));
    }
}

TEST_F(ContinuedRows, OnlyTheFootOfARowLeftOverStartsNoPageOfItsOwn)
{
    // Twelve rows of 55 points leave 60 of the page's 720: the next row lands
    // there, its two lines fit, and only its foot would not.
    std::vector<int> lines(12, 1);
    lines.push_back(2);
    lines.push_back(1);
    platform::dbf::Cursor &rows = objects(lines);
    for (bool rule : {false, true}) {
        SCOPED_TRACE(rule ? "a rule in the foot" : "an empty foot");
        rows.setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() <= 13; });
        EXPECT_EQ(pages(55, rule).size(), 1) << "no page after the last row";
        rows.clearFilter();
        const QStringList text = pages(55, rule);
        ASSERT_EQ(text.size(), 2);
        EXPECT_EQ(text[1], "Row 14") << "the next row opens the page, without a word of the row before";
    }
}

} // namespace
} // namespace platform::report::testing
