// Set details on the data: the roll-up, the switch, items and titles, and
// `setvalues_reset`, read back from the files on disk.

#include "workspacehome.h"

#include "binding/variables.h"
#include "workspace/objects/setdetails.h"

#include <gtest/gtest.h>

using namespace workspace::objects;
using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;
using wstest::money;

namespace {

TEST(SetDetails, TheRollUpIsTheSumOfQuantityTimesEach)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}, {"val1", money("11")}, {"val2", money("22")}});
    home.add("objectset", {{"serialno", 1}, {"quantity", 2}, {"priceeach", money("10.25")}, {"settitle", "Tea set"}});
    home.add("objectset", {{"serialno", 1}, {"quantity", 3}, {"priceeach", money("1.10")}});
    home.add("objectset", {{"serialno", 1}, {"quantity", 1}, {"priceeach", money("99999999.99")}});
    home.add("objectset", {{"serialno", 2}, {"quantity", 7}, {"priceeach", money("5")}}); // another object's
    ASSERT_TRUE(home.goToObject(1));
    SetDetails sets(home.session);
    EXPECT_TRUE(sets.rollUp(true));
    // 2 x 10.25 + 3 x 1.10 + 1 x 99,999,999.99, in fixed point to the cent.
    EXPECT_EQ(home.stored("object", "value").toDecimal(), money("100000023.79"));
    EXPECT_EQ(home.stored("object", "quantity").toInt(), 6);
    EXPECT_EQ(workspace::frame::amount(home.session, "_sumprice"), money("100000023.79"));
    EXPECT_EQ(workspace::frame::text(home.session, "_settitle"), "Tea set");
    EXPECT_EQ(home.stored("object", "val1").toDecimal(), money("11")) << "the other valuations are never touched";
    EXPECT_EQ(home.stored("object", "val2").toDecimal(), money("22"));
    EXPECT_EQ(extendedValue(3, money("1.10")), money("3.30"));
}

TEST(SetDetails, TheEdgeCasesOfASet)
{
    struct Case {
        const char *what;
        std::function<void(WorkspaceHome &, SetDetails &)> act;
        const char *value;
        int quantity;
        int items; // live set lines of object 1 afterwards
        bool isSet;
    };
    const Case cases[] = {
        {"a set without items is worth 0 and counts 0",
         [](WorkspaceHome &h, SetDetails &s) {
             Cursor &sets = h.session.area("objectset");
             sets.go(1);
             sets.deleteRow();
             sets.go(2);
             sets.deleteRow();
             s.rollUp(true);
         },
         "0", 0, 0, true},
        {"an item of quantity 0 adds nothing",
         [](WorkspaceHome &h, SetDetails &s) {
             h.session.area("objectset").go(2);
             h.session.area("objectset").replace("quantity", 0);
             s.rollUp(true);
         },
         "8", 2, 2, true},
        {"ticking sets the value to 0 at once and leaves the quantity for the roll-up",
         [](WorkspaceHome &h, SetDetails &s) {
             h.session.area("object").replace("use_set", false);
             s.becomeSet();
         },
         "0", 9, 2, true},
        {"unticking answered No keeps the tick and every item",
         [](WorkspaceHome &h, SetDetails &s) {
             h.messages.answer(common::Answer::No);
             h.session.area("object").replace("use_set", false);
             EXPECT_FALSE(s.stopBeingSet());
         },
         "50", 9, 2, true},
        {"unticking answered Yes deletes the items and empties value and quantity",
         [](WorkspaceHome &h, SetDetails &s) {
             h.messages.answer(common::Answer::Yes);
             h.session.area("object").replace("use_set", false);
             EXPECT_TRUE(s.stopBeingSet());
         },
         "0", 0, 0, false},
        {"browsing in multi-user mode writes nothing",
         [](WorkspaceHome &, SetDetails &s) { EXPECT_FALSE(s.rollUp(false)); }, "50", 9, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceHome home;
        home.addObject(1, {{"use_set", true}, {"value", money("50")}, {"quantity", 9}, {"val3", money("3")}});
        home.add("objectset", {{"serialno", 1}, {"quantity", 2}, {"priceeach", money("4")}});
        home.add("objectset", {{"serialno", 1}, {"quantity", 1}, {"priceeach", money("6.5")}});
        ASSERT_TRUE(home.goToObject(1));
        SetDetails sets(home.session);
        c.act(home, sets);
        EXPECT_EQ(home.stored("object", "value").toDecimal(), money(c.value));
        EXPECT_EQ(home.stored("object", "quantity").toInt(), c.quantity);
        EXPECT_EQ(home.stored("object", "use_set").toBool(), c.isSet);
        EXPECT_EQ(int(sets.items().size()), c.items);
        EXPECT_EQ(home.stored("object", "val3").toDecimal(), money("3")) << "val1 to val4 never change";
        EXPECT_EQ(home.messages.unanswered(), 0u);
    }
}

TEST(SetDetails, TheTitleIsTheSetsWhicheverItemIsCurrent)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}});
    SetDetails sets(home.session);
    ASSERT_TRUE(home.goToObject(1));
    sets.storeTitle("Before any item");
    EXPECT_EQ(sets.title(), "") << "without items the title waits for the first one";
    const uint32_t first = sets.addItem("Dinner service");
    const uint32_t second = sets.addItem("Dinner service");
    home.session.area("objectset").go(second);
    sets.storeTitle("Dinner service for twelve");
    EXPECT_EQ(sets.title(), "Dinner service for twelve") << "shown again as typed";
    EXPECT_EQ(home.stored("objectset", "settitle", first).toString(), "Dinner service for twelve");
    EXPECT_EQ(home.stored("objectset", "settitle", second).toString(), "Dinner service for twelve");
    home.session.area("objectset").go(first);
    home.session.area("objectset").deleteRow();
    EXPECT_EQ(sets.title(), "Dinner service for twelve") << "and it outlives its first item";

    EXPECT_EQ(home.stored("objectset", "serialno", second).toInt(), 1);
    EXPECT_EQ(home.stored("objectset", "own_id", second).toString(), "A1");
    sets.undoAdd(second);
    EXPECT_TRUE(sets.items().empty()) << "Undo takes the added item out";
}

TEST(SetDetails, DeletingAsksAndTakesOnlyTheObjectsOwnItem)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}});
    home.addObject(2, {{"use_set", true}});
    home.add("objectset", {{"serialno", 2}, {"desc", "not mine"}});
    home.add("objectset", {{"serialno", 1}, {"desc", "mine"}});
    ASSERT_TRUE(home.goToObject(1));
    SetDetails sets(home.session);
    Cursor &lines = home.session.area("objectset");
    lines.go(1); // another object's line is current
    home.messages.answer(common::Answer::Yes);
    EXPECT_FALSE(sets.deleteCurrentItem());
    lines.go(2);
    home.messages.answer(common::Answer::No);
    EXPECT_FALSE(sets.deleteCurrentItem());
    home.messages.answer(common::Answer::Yes);
    EXPECT_TRUE(sets.deleteCurrentItem());
    auto t = Table::open(home.data("sample/objectset.dbf"), OpenMode::ReadOnly);
    EXPECT_FALSE(t->isDeleted(1));
    EXPECT_TRUE(t->isDeleted(2));
    ASSERT_FALSE(home.messages.shown().empty());
    EXPECT_EQ(home.messages.shown().back().text, "Are you sure you want to delete this set detail?");
    EXPECT_EQ(home.messages.shown().back().title, "Delete Confirmation");
}

TEST(SetDetails, ResettingTouchesOnlyTheSetObjectsTheFilterShows)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}, {"value", money("1")}, {"quantity", 1}});
    home.addObject(2, {{"use_set", true}, {"value", money("1")}, {"quantity", 1}, {"complete", true}});
    home.addObject(3, {{"use_set", false}, {"value", money("7")}, {"quantity", 4}});
    for (int serial : {1, 2, 3})
        home.add("objectset", {{"serialno", serial}, {"quantity", 2}, {"priceeach", money("3")}});
    Cursor &object = home.session.area("object");
    object.setFilter([](Cursor &c) { return !c.value("complete").toBool(); });
    EXPECT_EQ(setvalues_reset(home.session), 1);
    EXPECT_TRUE(object.eof()) << "the walk ends past the last object";
    EXPECT_EQ(home.stored("object", "value", 1).toDecimal(), money("6"));
    EXPECT_EQ(home.stored("object", "quantity", 1).toInt(), 2);
    EXPECT_EQ(home.stored("object", "value", 2).toDecimal(), money("1")) << "hidden by the filter";
    EXPECT_EQ(home.stored("object", "value", 3).toDecimal(), money("7")) << "not a set";
    EXPECT_EQ(home.stored("object", "quantity", 3).toInt(), 4);
}

} // namespace
