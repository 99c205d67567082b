// The short printouts beside the appraisal report, over a scratch copy of the
// sample appraisal emptied of its objects: which objects each prints, what
// the category windows say, and what a run leaves behind.

#include "workspacehome.h"

#include "platform/report/callbacks.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/reportsettings.h"
#include "reports/sidereports.h"
#include "reports/valuecolumns.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::dbf::Cursor;
using reports::CategoryReport;

class SideHome : public wstest::WorkspaceHome {
public:
    SideHome()
    {
        session.area("preferences").replace({{"use_number", false}, {"use_sort", false}, {"p_newpage", false}});
        session.area("customer").replace("draftmode", false);
        session.setVar("_isfilterset", 0);
    }
    reports::ReportOutput pdf()
    {
        QFile::remove(path("side.pdf"));
        reports::ReportOutput out;
        out.mode = platform::report::Listener::Mode::Pdf;
        out.options.pdfPath = path("side.pdf");
        return out;
    }
    QString printed()
    {
        QProcess p;
        p.start("pdftotext", {"-layout", path("side.pdf"), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QStringList selected(const QString &name, const char *field = "category")
    {
        reports::singlecat(session, name, QString::fromLatin1(field));
        QStringList types;
        Cursor &c = session.area("singlecat");
        for (c.goTop(); !c.eof(); c.skip())
            types << c.text("type").trimmed();
        session.close("singlecat");
        return types;
    }
};

TEST(SingleCategory, TheWholeNameInAnyCaseFromEveryLiveObject)
{
    SideHome home;
    home.addObject(1, {{"type", "lower"}, {"category", "silver"}, {"subcat", "Spoons"}});
    home.addObject(2, {{"type", "upper"}, {"category", "SILVER  "}});
    home.addObject(3, {{"type", "longer"}, {"category", "Silverware"}});
    home.addObject(4, {{"type", "deleted"}, {"category", "Silver"}});
    home.addObject(5, {{"type", "filtered out"}, {"category", " Silver"}, {"subcat", "spoons "}});
    home.session.area("object").table().deleteRow(4);
    home.session.area("object").setFilter([](Cursor &c) { return c.value("id").toInt() != 5; });
    struct Case {
        const char *name, *field;
        QStringList expected;
    };
    for (const Case &c : {Case{"Silver", "category", {"lower", "upper", "filtered out"}},
                          Case{"  silver ", "category", {"lower", "upper", "filtered out"}},
                          Case{"Silverware", "category", {"longer"}},
                          Case{"Spoons", "subcat", {"lower", "filtered out"}},
                          Case{"Silv", "category", {}}}) {
        EXPECT_EQ(home.selected(c.name, c.field), c.expected) << c.name;
    }
}

TEST(SingleCategory, OwnNumbersOrderAsText)
{
    SideHome home;
    home.session.area("preferences").replace("use_number", true);
    home.addObject(1, {{"type", "nine"}, {"category", "Glass"}, {"id_own", "9"}});
    home.addObject(2, {{"type", "ten"}, {"category", "Glass"}, {"id_own", "10"}});
    EXPECT_EQ(home.selected("Glass"), (QStringList{"ten", "nine"}));
    home.session.area("preferences").replace("use_number", false);
    EXPECT_EQ(home.selected("Glass"), (QStringList{"nine", "ten"}));
}

TEST(CategoryWindows, CaptionsAndPromptsWithAndWithoutTheAppraisalsOwnCaption)
{
    struct Case {
        CategoryReport report;
        const char *own, *caption, *prompt, *notice;
    };
    const Case cases[] = {
        {CategoryReport::Category, "", "Appraisal Report for a Single Category", "Select Category for Report",
         "No Objects in this category"},
        {CategoryReport::Category, "Metals", "Appraisal Report for a Single Metals", "Select Metals",
         "No Objects in this category"},
        {CategoryReport::CategoryImages, "", "Select Category for Report", "Select Category for Report",
         "No Objects in this category"},
        {CategoryReport::CategoryImages, "Metals", "Select Metalsfor Report", "Select Metals", "No Objects in this category"},
        {CategoryReport::Subcategory, "", "Appraisal Report for a Single SubCategory", "Select SubCategory for Report",
         "No Objects in this subcategory"},
        {CategoryReport::SubcategoryImages, "", "Select SubCategory for Report", "Select Subcategory for Report",
         "No Objects in this subcategory"},
        {CategoryReport::SubcategoryImages, "Kinds", "Select Kindsfor Report", "Select Kinds",
         "No Objects in this subcategory"},
    };
    for (const Case &c : cases) {
        SideHome home;
        const bool sub = c.report == CategoryReport::Subcategory || c.report == CategoryReport::SubcategoryImages;
        home.session.area("labels").replace(sub ? "scat" : "cat", QString::fromLatin1(c.own));
        const auto t = reports::categoryWindowTexts(home.session, c.report);
        EXPECT_EQ(t.caption, c.caption);
        EXPECT_EQ(t.prompt, c.prompt) << c.caption;
        EXPECT_EQ(t.notice, c.notice);
    }
}

TEST(CategoryReports, OnlyTheChosenCategoryPrintsAndAnEmptyOneSaysSo)
{
    SideHome home;
    home.addObject(1, {{"type", "Teapot"}, {"category", "Silver"}, {"value", wstest::money("100")}, {"quantity", 2}});
    home.addObject(2, {{"type", "Vase"}, {"category", "Glass"}, {"value", wstest::money("20")}, {"quantity", 1}});
    reports::categoryWindowValues(home.session);
    home.session.setVar("_cat", "silver");
    reports::runCategoryReport(home.session, CategoryReport::Category, home.pdf());
    const QString text = home.printed();
    EXPECT_TRUE(text.contains("Teapot"));
    EXPECT_FALSE(text.contains("Vase"));
    EXPECT_FALSE(home.session.hasVar("_cat"));
    EXPECT_EQ(home.session.find("singlecat"), nullptr);

    // The totals the category layouts may print are the whole appraisal's, as filtered.
    home.session.area("object").setFilter([](Cursor &c) { return c.value("id").toInt() != 3; });
    home.addObject(3, {{"type", "Hidden"}, {"category", "Silver"}, {"value", wstest::money("7")}, {"quantity", 5}});
    reports::categoryTotals(home.session);
    EXPECT_EQ(home.session.var("val").value<platform::dbf::Decimal>().toString(2), "120.00");
    EXPECT_EQ(home.session.var("q").toInt(), 3);

    // No object in it: the notice, and the closing layout alone, which has no page.
    reports::categoryWindowValues(home.session);
    home.session.setVar("_cat", "Pewter");
    reports::ReportOutput counting;
    counting.mode = platform::report::Listener::Mode::Counting;
    reports::runCategoryReport(home.session, CategoryReport::CategoryImages, counting);
    ASSERT_FALSE(home.messages.shown().empty());
    EXPECT_EQ(home.messages.shown().back().text, "No Objects in this category");
    EXPECT_EQ(home.messages.shown().back().timeoutMs, 2000);
}

TEST(WorkingCopy, TheFilterNarrowsItAndADraftKeepsItsNumbersSilently)
{
    for (bool draft : {false, true}) {
        SCOPED_TRACE(draft ? "draft" : "final");
        SideHome home;
        home.session.area("customer").replace("draftmode", draft);
        home.session.area("preferences").replace("use_cat", false);
        home.addObject(5, {{"type", "Teapot"}, {"category", "Silver"}});
        home.addObject(7, {{"type", "Vase"}, {"category", "Glass"}});
        home.session.area("object").setFilter([](Cursor &c) { return c.text("type").trimmed() != "Vase"; });
        home.session.setVar("_isfilterset", 1);
        reports::sideReportValues(home.session);
        reports::runWorkingCopy(home.session, home.pdf());
        const QString text = home.printed();
        EXPECT_TRUE(text.contains("Teapot"));
        EXPECT_FALSE(text.contains("Vase")) << "the working copy prints what the filter shows";
        EXPECT_TRUE(text.contains("Working Copy"));
        if (draft)
            EXPECT_TRUE(home.messages.shown().empty()) << "no reminder in draft mode";
        else
            EXPECT_EQ(home.messages.shown().at(0).title, "Filter Reminder") << "the renumbering declines";
        EXPECT_FALSE(home.session.hasVar("_alt_date"));
        EXPECT_FALSE(home.session.hasVar("lastrecno"));
    }
}

TEST(SideReports, SummaryTotalsTheObjectsItPrints)
{
    // The quantities' total only while the report prints quantities.
    for (bool quantities : {true, false}) {
        SCOPED_TRACE(quantities ? "quantities" : "no quantities");
        SideHome home;
        home.session.area("customer").replace("draftmode", true);
        home.session.area("preferences").replace("p_qty", quantities);
        home.addObject(1, {{"type", "Teapot"}, {"value", wstest::money("100")}, {"quantity", 2}});
        home.addObject(2, {{"type", "Vase"}, {"value", wstest::money("20.5")}, {"quantity", 1}});
        reports::sideReportValues(home.session);
        reports::runObjectSummary(home.session, home.pdf());
        const QString text = home.printed();
        EXPECT_TRUE(text.contains("Number of objects: 2"));
        EXPECT_EQ(text.contains("Total quantity: 3"), quantities);
        EXPECT_EQ(text.contains("Total quantity"), quantities);
        EXPECT_TRUE(text.contains(QRegularExpression("Total:\\s+\\$120\\.50"))) << text.toStdString();
    }
}

// A side report's PDF is titled with the heading its pages print, and
// names the appraiser and the client as the whole report does.
TEST(SideReports, EachPdfIsTitledWithItsHeading)
{
    struct Case {
        const char *title;
        std::function<void(SideHome &)> run;
    };
    const Case cases[] = {
        {"Working Copy: Object Detail", [](SideHome &h) { reports::runWorkingCopy(h.session, h.pdf()); }},
        {"Summary: Object Detail", [](SideHome &h) { reports::runObjectSummary(h.session, h.pdf()); }},
        {"Object Detail: Silver",
         [](SideHome &h) {
             reports::categoryWindowValues(h.session);
             h.session.setVar("_cat", "Silver");
             reports::runCategoryReport(h.session, CategoryReport::Category, h.pdf());
         }},
        {"Category List", [](SideHome &h) { reports::listReport(h.session, "category", h.pdf()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        SideHome home;
        home.session.area("customer").replace({{"draftmode", true}, {"firstname", "Ann"}, {"lastname", "Client"}});
        home.session.area("preferences").replace("rep_title", "Object Detail");
        home.session.setVar("_appraisername", QString("Jane Appraiser"));
        home.addObject(1, {{"type", "Teapot"}, {"category", "Silver"}});
        reports::sideReportValues(home.session);
        c.run(home);
        QProcess p;
        p.start("pdfinfo", {"-enc", "UTF-8", home.path("side.pdf")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+%1$").arg(QRegularExpression::escape(c.title)),
                                                     QRegularExpression::MultilineOption)))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("^Author:\\s+Jane Appraiser$", QRegularExpression::MultilineOption)));
        EXPECT_TRUE(info.contains(QRegularExpression("^Subject:\\s+Ann Client$", QRegularExpression::MultilineOption)));
    }
}

// Every side layout compiles against what its run makes.
TEST(SideReports, EveryLayoutCompiles)
{
    SideHome home;
    home.addObject(1, {{"category", "Silver"}});
    reports::sideReportValues(home.session);
    reports::registerLayoutRoutines(home.session);
    reports::reportsettings(home.session);
    home.session.setVar("glnewgroup", false);
    home.session.setVar("lastrecno", 0);
    home.session.setVar("_cat", "Silver");
    reports::valuecolumns(home.session);
    reports::singlecat(home.session, "Silver", "category");
    const QStringList names = reports::sideLayoutNames() << "objectsummary";
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        try {
            auto layout = std::make_shared<const platform::report::LayoutDef>(
                platform::report::loadLayout(reports::layoutPath(home.session, name)));
            platform::report::bindLayout(layout, home.session, platform::report::callbacks());
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ListReports, TheListsPrintByNameWithoutRegardToCase)
{
    for (const char *alias : {"category", "scategory"}) {
        SCOPED_TRACE(alias);
        SideHome home;
        platform::dbf::Table &t = home.session.area(alias).table();
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (!t.isDeleted(r))
                t.deleteRow(r);
        for (const char *name : {"banana", "Cherry", "apple"})
            home.add(alias, {{"category", name}});
        reports::listReport(home.session, alias, home.pdf());
        const QString text = home.printed();
        const qsizetype a = text.indexOf("apple"), b = text.indexOf("banana"), c = text.indexOf("Cherry");
        EXPECT_TRUE(a >= 0 && a < b && b < c) << text.toStdString();
        EXPECT_TRUE(text.contains(QString(alias) == "category" ? "Category List" : "Subcategory List"));
        EXPECT_EQ(home.session.area(alias).text("category").trimmed(), "apple") << "left in name order";
    }
}

} // namespace
