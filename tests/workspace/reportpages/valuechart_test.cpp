// The chart of values by category: what the scratch table holds for each
// kind of appraisal, that its totals are the appraisal's, and the window and
// layout that show it.

#include "reportfixture.h"

#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "workspace/reportpages/forms/chartwindow.h"
#include "workspace/reportpages/forms/reportlayouts.h"
#include "workspace/reportpages/valuechart.h"

#include <gtest/gtest.h>

using platform::dbf::Decimal;
using reporttest::money;
using reporttest::ReportFixture;
using workspace::reportpages::ChartResult;
using workspace::reportpages::ChartRow;
using wstest::Row;

namespace {

void categories(wstest::WorkspaceHome &home, const QStringList &names)
{
    platform::dbf::Table &t = home.session.area("category").table();
    for (uint32_t r : objtools::liveRows(t))
        t.deleteRow(r);
    for (const QString &n : names)
        home.add("category", {{"category", n}, {"show", true}});
}

QString rowsText(const std::vector<ChartRow> &rows)
{
    QStringList out;
    for (const ChartRow &r : rows)
        out << QStringLiteral("%1:%2:%3:%4:%5")
                   .arg(r.category)
                   .arg(r.count)
                   .arg(QString::fromStdString(r.value.rescaled(2).toString(2)),
                        QString::fromStdString(r.value1.rescaled(2).toString(2)),
                        QString::fromStdString(r.value2.rescaled(2).toString(2)));
    return out.join(" | ");
}

TEST(ValueChart, EachObjectCountsInOneRowSoTheTotalsAreTheAppraisals)
{
    struct Object {
        const char *category;
        const char *value;
        const char *val1 = "0";
        const char *val2 = "0";
    };
    struct Case {
        const char *what;
        QStringList list;
        std::vector<Object> objects;
        ChartResult result;
        QString rows;
        QString message;
    };
    const Case cases[] = {
        {"no categories at all", {}, {{"Silver", "10"}}, ChartResult::NoCategories, "",
         "There are no categories setup to chart"},
        {"categories without objects", {"Silver", "Art"}, {}, ChartResult::NoObjects, "",
         "There are no objects assigned to any categories to chart"},
        {"every object without a category", {"Silver"}, {{"", "10"}, {"  ", "5.5"}}, ChartResult::Ready,
         "No Category:2:15.50:0.00:0.00", ""},
        {"a category without objects gets no row; the list's order, No Category last",
         {"Silver", "Art", "Clocks"},
         {{"Silver", "100"}, {"", "1"}, {"Art", "2"}},
         ChartResult::Ready,
         "Art:1:2.00:0.00:0.00 | Silver:1:100.00:0.00:0.00 | No Category:1:1.00:0.00:0.00",
         ""},
        {"a name differing in case or blanks counts with the list's entry", {"Silver"},
         {{"silver", "1"}, {" SILVER ", "2"}, {"Silver", "3"}}, ChartResult::Ready, "Silver:3:6.00:0.00:0.00", ""},
        {"a category missing from the list has its own row", {"Silver"},
         {{"Silver", "1"}, {"Pewter", "2"}, {"pewter", "3"}}, ChartResult::Ready,
         "Silver:1:1.00:0.00:0.00 | Pewter:2:5.00:0.00:0.00", ""},
        {"the second and third valuations are summed beside the first", {"Art"},
         {{"Art", "1", "2", "3"}, {"art", "10", "20", "30"}}, ChartResult::Ready, "Art:2:11.00:22.00:33.00", ""},
        {"sums far above 99,999.99 fit", {"Art"}, {{"Art", "999999999.99"}, {"Art", "999999999.99"}},
         ChartResult::Ready, "Art:2:1999999999.98:0.00:0.00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wstest::WorkspaceHome home;
        categories(home, c.list);
        int n = 0;
        Decimal total = money("0");
        for (const Object &o : c.objects) {
            home.addObject(++n, {{"category", o.category},
                                 {"value", money(o.value)},
                                 {"val1", money(o.val1)},
                                 {"val2", money(o.val2)}});
            total = total + money(o.value);
        }
        std::vector<ChartRow> rows;
        EXPECT_EQ(workspace::reportpages::buildValueChart(home.session, &rows), c.result);
        EXPECT_EQ(rowsText(rows), c.rows);
        EXPECT_EQ(testsupport::texts(home.messages), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.result == ChartResult::NoCategories) {
            EXPECT_FALSE(home.session.isOpen("tempsumchart")) << "the scratch table is left as it was";
            continue;
        }
        Decimal charted = money("0");
        qint64 counted = 0;
        for (const ChartRow &r : workspace::reportpages::chartRows(home.session)) {
            charted = charted + r.value;
            counted += r.count;
        }
        EXPECT_EQ(charted, total);
        EXPECT_EQ(counted, qint64(c.objects.size()));
    }
}

TEST(ValueChart, AnObjectFilterNarrowsTheChart)
{
    wstest::WorkspaceHome home;
    categories(home, {"Art", "Silver"});
    home.addObject(1, {{"category", "Art"}, {"value", money("5")}});
    home.addObject(2, {{"category", "Silver"}, {"value", money("7")}});
    home.session.area("object").setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() == 2; });
    std::vector<ChartRow> rows;
    workspace::reportpages::buildValueChart(home.session, &rows);
    EXPECT_EQ(rowsText(rows), "Silver:1:7.00:0.00:0.00");
}

TEST(ValueChart, AnOlderNarrowScratchTableIsMadeAnew)
{
    wstest::WorkspaceHome home;
    categories(home, {"Art"});
    const QString path = home.data("sharedfiles/tempsumchart.dbf");
    platform::dbf::Table::create(path, {platform::dbf::FieldDef::character("category", 40),
                                        platform::dbf::FieldDef::numeric("value", 8, 2),
                                        platform::dbf::FieldDef::numeric("count", 5),
                                        platform::dbf::FieldDef::numeric("value1", 8, 2),
                                        platform::dbf::FieldDef::numeric("value2", 8, 2)})
        ->close();
    home.addObject(1, {{"category", "Art"}, {"value", money("250000")}});
    std::vector<ChartRow> rows;
    EXPECT_EQ(workspace::reportpages::buildValueChart(home.session, &rows), ChartResult::Ready);
    EXPECT_EQ(rowsText(rows), "Art:1:250000.00:0.00:0.00");
    home.session.close("tempsumchart");
    auto t = platform::dbf::Table::open(path, platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(t->value(1, "value").toDecimal().rescaled(2).toString(2), "250000.00");
}

TEST(ValueChart, TheButtonOpensTheChartAndItsLayoutPrints)
{
    ReportFixture f;
    categories(f.home, {"Art"});
    f.home.addObject(1, {{"category", "Art"}, {"value", money("1234.5")}});
    f.home.addObject(2, {{"category", ""}, {"value", money("10")}});
    f.openTab("pgPrintReport");
    f.click("Command10");
    workspace::reportpages::forms::ChartWindow *chart = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmValueChart" && w->isVisible())
            chart = qobject_cast<workspace::reportpages::forms::ChartWindow *>(w);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->windowTitle(), "Chart Value by Category");
    EXPECT_EQ(rowsText(chart->chart()->rows()), "Art:1:1234.50:0.00:0.00 | No Category:1:10.00:0.00:0.00");
    EXPECT_GE(chart->width(), chart->chart()->sizeHint().width()) << "every bar and figure shows whole";
    chart->close();

    platform::report::Listener listener(platform::report::Listener::Mode::Counting, f.home.session,
                                        platform::report::callbacks());
    for (const char *v : {"_chartcaption", "_chartvaluename", "_chartvaluename1", "_chartvaluename2"})
        f.home.session.setVar(v, QStringLiteral("x"));
    listener.queue(workspace::reportpages::forms::valueChartLayout());
    listener.run();
    EXPECT_EQ(listener.pageTotal(), 1);
}

} // namespace
