#include "workspacehome.h"

#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "platform/dbf/value.h"

#include <gtest/gtest.h>

using namespace workspace::frame;
using platform::dbf::Decimal;
using platform::dbf::Value;
using wstest::WorkspaceHome;

namespace {

Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(text, d);
    return d.rescaled(4);
}

TEST(PictureSizes, AFileIsLargeFromOneByteOver500000)
{
    WorkspaceHome home;
    const QString exact = home.file("exact.jpg", 500000);
    const QString over = home.file("over.jpg", 500001);
    home.addObject(1, {{"image1", exact}, {"image2", over}, {"image3", QString()}});
    objectpagesetup(home.session);
    objectrefreshimages(home.session);
    EXPECT_EQ(count(home.session, "_img1large"), 0) << "exactly 500000 bytes is not over-size";
    EXPECT_EQ(count(home.session, "_img2large"), 1);
    EXPECT_EQ(count(home.session, "_img3large"), 0) << "an empty slot";
    EXPECT_EQ(text(home.session, "_p1"), exact);
    EXPECT_EQ(text(home.session, "_p3"), "");
}

TEST(PictureSizes, AMissingFileClearsTheWarningTheObjectBeforeLeft)
{
    WorkspaceHome home;
    const QString over = home.file("big.jpg", 600000);
    home.addObject(1, {{"image2", over}});
    home.addObject(2, {{"image2", home.path("unmounted/big.jpg")}});
    objectpagesetup(home.session);
    objectrefreshimages(home.session);
    ASSERT_EQ(count(home.session, "_img2large"), 1);
    home.session.area("object").skip(1);
    objectrefreshimages(home.session);
    EXPECT_EQ(text(home.session, "_p2"), home.path("unmounted/big.jpg"));
    EXPECT_EQ(count(home.session, "_img2large"), 0) << "no warning is carried over to a file that is not there";
}

TEST(PictureSizes, StoredPathsAreFoundWithoutRegardToCase)
{
    WorkspaceHome home;
    const QString over = home.file("Over.JPG", 500001);
    home.addObject(1, {{"image1", home.path("over.jpg")}});
    objectrefreshimages(home.session);
    EXPECT_EQ(count(home.session, "_img1large"), 1);
}

TEST(SetTotals, FollowTheSetLinesAndAreWrittenOnlyWhenTheyDiffer)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}, {"value", money("99")}, {"quantity", 4}});
    home.addObject(2, {{"use_set", true}});
    home.addObject(3, {{"use_set", false}, {"value", money("12.5")}, {"quantity", 2}});
    home.add("objectset", {{"serialno", 2}, {"quantity", 2}, {"priceeach", money("10.25")}, {"settitle", "Tea set"}});
    home.add("objectset", {{"serialno", 2}, {"quantity", 3}, {"priceeach", money("1")}, {"settitle", "second"}});
    home.add("objectset", {{"serialno", 3}, {"quantity", 9}, {"priceeach", money("9")}});
    auto &object = home.session.area("object");

    struct Case {
        int id;
        bool written;
        qint64 qty;
        const char *price;
        const char *title;
        const char *storedValue;
        qint64 storedQty;
        const char *why;
    };
    const Case cases[] = {
        {1, true, 0, "0", "", "0", 0, "a set without lines is worth nothing"},
        {2, true, 5, "23.5", "Tea set", "23.5", 5, "2 x 10.25 + 3 x 1; the title of the first line"},
        {3, false, 0, "0", "", "12.5", 2, "an object that is no set keeps its own value"},
    };
    for (const Case &c : cases) {
        object.goTop();
        object.locate([&](platform::dbf::Cursor &r) { return r.value("id").toInt() == c.id; });
        const SetTotals t = setdetailsgridenable(home.session);
        EXPECT_EQ(t.written, c.written) << c.why;
        EXPECT_EQ(count(home.session, "_sumqty"), c.qty) << c.why;
        EXPECT_EQ(amount(home.session, "_sumprice"), money(c.price)) << c.why;
        EXPECT_EQ(text(home.session, "_settitle"), c.title) << c.why;
        EXPECT_EQ(home.stored("object", "value", object.recno()).toDecimal(), money(c.storedValue)) << c.why;
        EXPECT_EQ(home.stored("object", "quantity", object.recno()).toInt(), c.storedQty) << c.why;
    }

    // Showing the set again changes nothing on disk: the row is not rewritten.
    object.goTop();
    object.skip(1);
    const uint32_t generation = object.table().generation();
    const SetTotals again = setdetailsgridenable(home.session);
    EXPECT_FALSE(again.written);
    object.table().refresh();
    EXPECT_EQ(object.table().generation(), generation);
}

TEST(SetTotals, ARowAnotherUserEditsIsLeftToThatUser)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}, {"value", money("5")}});
    auto &object = home.session.area("object");
    object.goTop();
    auto other = platform::dbf::Table::open(home.data("sample/object.dbf"), platform::dbf::OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(object.recno()));
    const SetTotals t = setdetailsgridenable(home.session);
    EXPECT_TRUE(t.locked);
    EXPECT_FALSE(t.written);
    EXPECT_EQ(home.stored("object", "value").toDecimal(), money("5"));
    other->unlockRecord(object.recno());
}

TEST(Comparables, AreCountedByTheNumberInUse)
{
    WorkspaceHome home;
    home.addObject(1, {{"id_own", "X-1"}});
    home.add("comparable", {{"id", 1}, {"id_own", "X-1"}});
    home.add("comparable", {{"id", 1}, {"id_own", "X-1"}});
    home.add("comparable", {{"id", 1}, {"id_own", "other"}});
    const uint32_t deleted = home.add("comparable", {{"id", 1}, {"id_own", "X-1"}});
    home.session.area("comparable").go(deleted);
    home.session.area("comparable").deleteRow();
    home.session.area("object").goTop();

    EXPECT_EQ(objectcompcount(home.session), "Comparables-3") << "by automatic number; deleted rows do not count";
    EXPECT_EQ(count(home.session, "_compcount"), 3);
    home.session.area("preferences").replace("use_number", true);
    EXPECT_EQ(objectcompcount(home.session), "Comparables-2") << "by own number the third one is another object's";

    home.session.area("object").goBottom();
    home.session.area("object").skip(1);
    EXPECT_EQ(objectcompcount(home.session), "Comparables-0") << "past the last object";
}

TEST(ObjectCounts, TheFilterHidesObjectsFromOneCountOnly)
{
    WorkspaceHome home;
    for (int n = 1; n <= 4; ++n)
        home.addObject(n);
    auto &object = home.session.area("object");
    object.go(4);
    object.deleteRow();
    object.setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() <= 2; });
    countnotdeletedobj(home.session);
    EXPECT_EQ(count(home.session, "_notdeletedobjects"), 3) << "every object not deleted, whatever the filter";
    EXPECT_EQ(visibleObjects(home.session), 2) << "the objects the filter shows";
}

TEST(Calculation, AValuationNotUsedIsNotCalculated)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_calc3", true}});
    auto &prefs = home.session.area("preferences");
    prefs.replace({{"use_val3", false}, {"calc_val3", true}, {"use_val1", true}, {"calc_val1", true}});
    const auto shown = objectrefreshcalc(home.session);
    EXPECT_FALSE(shown[3]);
    EXPECT_TRUE(shown[1]);
    EXPECT_FALSE(home.stored("preferences", "calc_val3").toBool());
    EXPECT_TRUE(home.stored("preferences", "calc_val1").toBool());
    EXPECT_TRUE(home.stored("object", "use_calc3").toBool()) << "the objects keep their own flags";
}

TEST(Calculation, ANewObjectTakesTheSettingsThatAreOn)
{
    WorkspaceHome home;
    home.session.area("preferences").replace({{"calc_val", false}, {"calc_val2", true}});
    home.addObject(1);
    objectrefreshcalcadd(home.session);
    EXPECT_TRUE(home.stored("object", "use_calc2").toBool());
    EXPECT_FALSE(home.stored("object", "use_calc").toBool());
}

TEST(Categories, TheObjectsTabOffersOnlyThoseMarkedToShow)
{
    WorkspaceHome home;
    auto &category = home.session.area("category");
    const uint32_t before = category.count();
    home.add("category", {{"category", "Zz Hidden"}, {"show", false}});
    limitCategoriesToShown(home.session);
    EXPECT_EQ(category.count(), before) << "the hidden category is not offered on the Objects tab";
    categorypagerefresh(home.session);
    EXPECT_EQ(category.count(), before + 1) << "\"Categories\" lists it";
    EXPECT_TRUE(category.atRow());
}

TEST(FieldMarks, BlanksTabsAndLineBreaksAreEmpty)
{
    WorkspaceHome home;
    home.addObject(1, {{"type", " \t\r\n "}, {"maker", "Hepplewhite"}});
    EXPECT_FALSE(fieldFilled(home.session, "type"));
    EXPECT_TRUE(fieldFilled(home.session, "maker"));
}

} // namespace
