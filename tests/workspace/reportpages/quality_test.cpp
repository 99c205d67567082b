// The quality check: what it reports, adds and trims for each kind of
// appraisal, and the tab that runs it and previews its report.

#include "reportfixture.h"

#include "common/clock.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "workspace/reportpages/forms/reportlayouts.h"
#include "workspace/reportpages/quality.h"

#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

using platform::dbf::Decimal;
using reporttest::money;
using reporttest::ReportFixture;
using workspace::reportpages::QualityOptions;
using wstest::Row;

namespace {

QStringList issues(store::Session &session)
{
    QStringList out;
    platform::dbf::Cursor &v = session.area("verify");
    for (v.goTop(); v.atRow(); v.skip())
        out << QStringLiteral("%1 %2: %3")
                   .arg(v.value("id").toInt())
                   .arg(v.text("id_own").trimmed(), v.text("error").trimmed());
    return out;
}

QStringList names(store::Session &session, const char *list)
{
    platform::dbf::Table &t = session.area(list).table();
    QStringList out;
    for (uint32_t r : objtools::liveRows(t))
        out << t.value(r, "category").toString();
    return out;
}

TEST(QualityCheck, FindingsAdditionsAndTrimsFollowTheOptions)
{
    const QualityOptions all;
    const QualityOptions none{false, false, false, false};
    struct Case {
        const char *what;
        QualityOptions options;
        Row prefs;
        std::vector<Row> objects; // numbered 1, 2, ... in this order
        QStringList found;
        QStringList added; // categories added to the list
    };
    const Case cases[] = {
        {"no objects: good news", all, {}, {}, {}, {}},
        {"value 0.00 is reported, a negative value is not", all, {},
         {{{"category", "Art"}, {"value", money("0")}}, {{"category", "Art"}, {"value", money("-5")}}},
         {"1 A1: Value is $0.00 for this Object"}, {}},
        {"a missing category is added once and reported once", all, {},
         {{{"category", "Pewter"}, {"value", money("1")}}, {{"category", " pewter"}, {"value", money("1")}}},
         {"1 A1: Category missing-was added"}, {"Pewter"}},
        {"leading blanks and another case find the entry: nothing added", all, {},
         {{{"category", "  ART"}, {"value", money("1")}}}, {}, {}},
        {"no category, and no subcategory while they are in use", all, {{"use_sub", true}},
         {{{"value", money("1")}}},
         {"1 A1: No Category Assigned to this Object", "1 A1: No Subcategory Assigned to this Object"}, {}},
        {"subcategories not in use: neither empty nor missing ones are reported", all, {{"use_sub", false}},
         {{{"category", "Art"}, {"subcat", "Nowhere"}, {"value", money("1")}}}, {}, {}},
        {"picture slot 5's missing file is reported, like slot 1's", all, {},
         {{{"category", "Art"}, {"value", money("1")}, {"image1", "/gone/one.jpg"}, {"image5", "/gone/five.jpg"}}},
         {"1 A1: Object Image 1 file is not found", "1 A1: Object Image 5 file is not found"}, {}},
        {"with every option off: missing categories, empty own numbers are still reported", none,
         {{"use_number", true}},
         {{{"category", "Brass"}, {"id_own", ""}, {"image1", "/gone/one.jpg"}}},
         {"1 : Category missing-was added", "1 : Object ID is empty..."}, {"Brass"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wstest::WorkspaceHome home;
        home.session.area("preferences").replace({{"use_sub", false}, {"use_number", false}, {"use_alt", false}});
        if (!c.prefs.empty())
            home.session.area("preferences").replace(c.prefs);
        int n = 0;
        for (const Row &o : c.objects)
            home.addObject(++n, o);
        const QStringList before = names(home.session, "category");
        const int count = workspace::reportpages::checkQuality(home.session, c.options);
        EXPECT_EQ(issues(home.session), c.found);
        EXPECT_EQ(count, c.found.size());
        QStringList added = names(home.session, "category");
        for (const QString &b : before)
            added.removeOne(b);
        EXPECT_EQ(added, c.added);
    }
}

TEST(QualityCheck, TrimsOnlyBlanksAndLineBreaksAtTheEnd)
{
    struct Case {
        QString text, trimmed;
    };
    const Case cases[] = {
        {"Silver bowl\r\n\r\n  ", "Silver bowl"},
        {"Ends in a tab\t", "Ends in a tab\t"},
        {" \r\n \n", ""},
        {"Line one\r\nLine two", "Line one\r\nLine two"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(workspace::reportpages::trimTrailing(c.text), c.trimmed) << c.text.toStdString();

    // Which fields: the objects' twenty with the option, the appraisal's five always.
    for (bool blank : {true, false}) {
        wstest::WorkspaceHome home;
        home.addObject(1, {{"descriptio", "Bowl \r\n"}, {"image3c", "Three\n"}, {"image4c", "Four\n"}, {"flex5", "Five "},
                           {"category", "Art"}, {"value", money("1")}});
        home.session.area("customer").replace({{"biblio", "Books\r\n\r\n"}, {"limit", "Limits\r\n"}});
        QualityOptions o;
        o.blank = blank;
        workspace::reportpages::checkQuality(home.session, o);
        EXPECT_EQ(home.stored("object", "descriptio").toString(), blank ? "Bowl" : "Bowl \r\n");
        EXPECT_EQ(home.stored("object", "image3c").toString(), blank ? "Three" : "Three\n");
        EXPECT_EQ(home.stored("object", "image4c").toString(), "Four\n");
        EXPECT_EQ(home.stored("object", "flex5").toString(), "Five ");
        EXPECT_EQ(home.stored("customer", "biblio").toString(), "Books");
        EXPECT_EQ(home.stored("customer", "limit").toString(), "Limits\r\n") << "not one of the five";
    }
}

TEST(QualityCheck, AlternateValuesFilterAndMorePictures)
{
    wstest::WorkspaceHome home;
    home.session.area("preferences").replace({{"use_alt", true}, {"use_sub", false}});
    home.addObject(1, {{"category", "Art"}, {"other_val1", money("2")}, {"other_val2", money("3")}});
    home.addObject(2, {{"category", "Art"}, {"other_val1", money("7")}});
    home.add("appraisalimages", {{"image_loc", "/gone/room.jpg"}});
    home.session.area("object").setFilter([](platform::dbf::Cursor &o) { return o.value("id").toInt() == 1; });
    const int found = workspace::reportpages::checkQuality(home.session, {});
    EXPECT_EQ(home.stored("object", "value", 1).toDecimal(), money("5"));
    EXPECT_EQ(home.stored("object", "value", 2).toDecimal(), money("0")) << "only the filtered objects";
    const uint32_t picture = uint32_t(home.session.area("appraisalimages").value("id").toInt());
    EXPECT_EQ(issues(home.session), QStringList{QStringLiteral("0 : More Image file is not found-Check More Images image #%1").arg(picture)});
    EXPECT_EQ(found, 1);
    EXPECT_EQ(home.session.area("object").order(), "id");
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1);
}

TEST(QualityTab, GoodNewsStampsTheCheckAndIssuesArePreviewed)
{
    common::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    common::Clock *previous = common::setClock(&clock);
    ReportFixture f;
    f.home.session.area("customer").replace("last_ver", platform::dbf::DateTime());
    f.openTab("pgQuality");
    EXPECT_EQ(f.control<QLineEdit>("txtLastChecked")->text(), "Never");
    f.click("cmdCheckQuality");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Good news....Pat Quill, No Quality Issues Found"});
    EXPECT_EQ(f.home.stored("customer", "last_ver").toDateTime().toQDateTime(), clock.now());
    EXPECT_EQ(f.control<QLineEdit>("txtLastChecked")->text(), "03/05/2024 02:30:00 PM");

    f.home.addObject(1, {{"category", "Art"}});
    f.home.messages.clear();
    bool previewed = false;
    objtest::whenShown("frmReportPreview", [&previewed](QWidget *w) {
        previewed = w->findChild<QWidget *>("lblPages") != nullptr;
        QTest::mouseClick(w->findChild<QWidget *>("cmdClose"), Qt::LeftButton);
    });
    f.click("cmdCheckQuality");
    EXPECT_TRUE(previewed);
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList{"Pat Quill, We found one or more quality issues...click OK to see a report."});
    EXPECT_FALSE(f.home.session.isOpen("verify")) << "the issues go with the preview";
    EXPECT_TRUE(f.control<QWidget>("cmdCheckQuality")->isEnabled());
    common::setClock(previous);
}

TEST(QualityTab, OptionsAndFiguresShowWhatTheWindowHolds)
{
    ReportFixture f;
    f.home.session.area("preferences").replace({{"use_val1", false}, {"use_val2", true}});
    f.home.addObject(1, {{"value", money("18500")}, {"val2", money("1234567.5")}});
    f.openTab("pgQuality");
    EXPECT_EQ(f.control<QLineEdit>("txttotalvalue")->text(), "$18,500.00");
    EXPECT_EQ(f.control<QLineEdit>("txttotalvalue2")->text(), "$1,234,567.50");
    EXPECT_FALSE(f.control<QWidget>("txttotalvalue1")->isVisibleTo(f.tab));
    EXPECT_TRUE(f.control<QWidget>("txttotalvalue2")->isVisibleTo(f.tab));
    for (const char *name : {"txttotalvalue", "txttotalvalue2"}) {
        auto *box = f.control<QLineEdit>(QString::fromLatin1(name));
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text())) << name << " shows whole";
    }
    f.click("chkValue");
    EXPECT_EQ(f.home.session.var("_value").toLongLong(), 0);
}

TEST(QualityTab, TheLayoutPrintsTheIssues)
{
    wstest::WorkspaceHome home;
    home.addObject(1);
    workspace::reportpages::checkQuality(home.session, {});
    platform::report::Listener listener(platform::report::Listener::Mode::Counting, home.session,
                                        platform::report::callbacks());
    listener.queue(workspace::reportpages::forms::verifyLayout());
    listener.run();
    EXPECT_EQ(listener.pageTotal(), 1);
}

} // namespace
