// Comparables on the data, and the zoom editor's hold on its object.

#include "workspacehome.h"

#include "binding/autocomplete.h"
#include "common/errors.h"
#include "workspace/objects/comparables.h"
#include "workspace/objects/heldfield.h"

#include <gtest/gtest.h>

using namespace workspace::objects;
using platform::dbf::Cursor;
using platform::dbf::Decimal;
using wstest::WorkspaceHome;
using wstest::money;

namespace {

TEST(Comparables, TakeTheNextOrderOfTheirObject)
{
    WorkspaceHome home;
    home.addObject(1, {{"app_id", "sample"}});
    home.addObject(2);
    ASSERT_TRUE(home.goToObject(1));
    const uint32_t first = addComparable(home.session);
    EXPECT_EQ(home.stored("comparable", "order", first).toInt(), 1) << "the first one";
    EXPECT_TRUE(home.stored("comparable", "print", first).toBool());
    EXPECT_EQ(home.stored("comparable", "app_id", first).toString(), "sample");
    EXPECT_EQ(home.stored("comparable", "id_own", first).toString(), "A1");
    home.session.area("comparable").replace("order", 5);
    home.add("comparable", {{"serialno", 1}, {"order", 2}});
    home.add("comparable", {{"serialno", 2}, {"order", 40}}); // another object's
    ASSERT_TRUE(home.goToObject(1));
    const uint32_t next = addComparable(home.session);
    EXPECT_EQ(home.stored("comparable", "order", next).toInt(), 6) << "after 5 and 2";
    EXPECT_EQ(comparablesOf(home.session), (std::vector<uint32_t>{first, 2, next}));
}

TEST(Comparables, ACopyToTheSameObjectIsASecondComparable)
{
    WorkspaceHome home;
    home.addObject(1);
    home.add("comparable", {{"serialno", 1},
                            {"id", 1},
                            {"name", "  Auction lot 12 "},
                            {"desc", "Similar bowl"},
                            {"valuetype", "Fair Market Value"},
                            {"value", money("1250")},
                            {"date", platform::dbf::Date(2023, 5, 4)},
                            {"image", "/pictures/bowl.TIF"},
                            {"print", false},
                            {"order", 3},
                            {"app_id", "sample"}});
    ASSERT_TRUE(home.goToObject(1));
    const ComparableCopy copy = takeComparable(home.session);
    const uint32_t made = copyComparable(home.session, copy);
    ASSERT_EQ(made, 2u);
    EXPECT_EQ(home.stored("comparable", "name", made).toString(), "Auction lot 12");
    EXPECT_EQ(home.stored("comparable", "order", made).toInt(), 4);
    EXPECT_EQ(home.stored("comparable", "image", made).toString(), "/pictures/bowl.TIF") << "the same picture file";
    EXPECT_FALSE(home.stored("comparable", "print", made).toBool()) << "the source's print switch";
    EXPECT_EQ(home.stored("comparable", "date", made).toDate(), platform::dbf::Date(2023, 5, 4));
    EXPECT_EQ(home.stored("comparable", "value", made).toDecimal(), money("1250"));
    EXPECT_EQ(home.stored("comparable", "app_id", made).toString(), "") << "copies leave the appraisal empty";
    EXPECT_EQ(comparablesOf(home.session).size(), 2u);
}

TEST(Comparables, AreListedAndPicturedByTheirOwnRules)
{
    EXPECT_EQ(comparableListName(""), "No Name Assigned");
    EXPECT_EQ(comparableListName("   "), "No Name Assigned");
    EXPECT_EQ(comparableListName(" Lot 4 "), "Lot 4");

    WorkspaceHome home;
    home.addObject(1);
    home.addObject(2);
    home.add("comparable", {{"serialno", 2}, {"name", "theirs"}});
    ASSERT_TRUE(home.goToObject(1));
    followObject(home.session);
    EXPECT_FALSE(onOwnComparable(home.session)) << "no comparable of another object stays current";
    EXPECT_FALSE(dropComparablePicture(home.session, {home.path("photo.TIF")})) << "nor is it changed";
    addComparable(home.session);
    struct Drop {
        QStringList files;
        bool taken;
    };
    const Drop drops[] = {
        {{home.path("notes.txt")}, false},
        {{}, false},
        {{home.path("scan.TIF"), home.path("other.jpg")}, true},
        {{home.path("photo.Png")}, true},
    };
    for (const Drop &d : drops)
        EXPECT_EQ(dropComparablePicture(home.session, d.files), d.taken) << d.files.join(',').toStdString();
    EXPECT_EQ(home.stored("comparable", "image", 2).toString(), home.path("photo.Png"));
    EXPECT_EQ(home.stored("comparable", "image", 1).toString(), "") << "the other object's is untouched";
}

TEST(ZoomEditor, WritesTheObjectItWasOpenedOn)
{
    WorkspaceHome home;
    for (int n = 1; n <= 5; ++n)
        home.addObject(n, {{"flex2", QStringLiteral("flex of %1").arg(n)}});
    ASSERT_TRUE(home.goToObject(3));
    HeldField held(home.session, "Object.flex2");
    EXPECT_EQ(held.text(), "flex of 3");
    ASSERT_TRUE(home.goToObject(5));
    EXPECT_FALSE(held.isCurrent());
    EXPECT_TRUE(held.write("typed while 5 was current"));
    EXPECT_EQ(home.stored("object", "flex2", 3).toString(), "typed while 5 was current");
    EXPECT_EQ(home.stored("object", "flex2", 5).toString(), "flex of 5");

    home.reopen(); // a tool closed and opened the tables again
    ASSERT_TRUE(home.goToObject(1));
    EXPECT_EQ(held.text(), "typed while 5 was current") << "found again by its serial number";
    EXPECT_TRUE(held.write("after the reopen"));
    EXPECT_EQ(home.stored("object", "flex2", 3).toString(), "after the reopen");

    home.session.area("object").go(3);
    home.session.area("object").deleteRow();
    EXPECT_FALSE(held.write("gone")) << "a deleted object takes nothing";
}

TEST(ZoomEditor, EditsOnlyTheObjectsTextFields)
{
    WorkspaceHome home;
    home.addObject(1, {{"image1", home.file("one.jpg", 10)}, {"image1c", "Front"}, {"image2", "/gone/two.jpg"}});
    ASSERT_TRUE(home.goToObject(1));
    for (const char *field : {"object.type", "descriptio", "OBJECT.MEASURE", "object.flex8"})
        EXPECT_NO_THROW(HeldField(home.session, field)) << field;
    for (const char *field : {"object.value", "object.serialno", "object.image1", "customer.type", ""})
        EXPECT_THROW(HeldField(home.session, field), common::Error) << field;

    const auto pictures = HeldField(home.session, "object.type").pictures();
    EXPECT_EQ(pictures[0].state, HeldField::Picture::State::Shown);
    EXPECT_EQ(pictures[0].caption, "Front");
    EXPECT_EQ(pictures[1].state, HeldField::Picture::State::Missing) << "the notice takes its place";
    EXPECT_EQ(pictures[2].state, HeldField::Picture::State::Empty);

    home.session.area("object").goBottom();
    home.session.area("object").skip(1);
    EXPECT_THROW(HeldField(home.session, "object.type"), common::Error) << "no current object";
}

} // namespace

namespace {

TEST(ValueTypes, AreOfferedAgainOnceTyped)
{
    WorkspaceHome home;
    home.session.setVar("_autocomptablename", home.data("sharedfiles/autocomp.dbf"));
    EXPECT_TRUE(workspace::binding::completions(home.session, "cvaltype").isEmpty()) << "no store yet";
    for (const char *typed : {" Retail ", "Auction", "", "Retail", "Auction"})
        workspace::binding::keepCompletion(home.session, "cvaltype", typed);
    workspace::binding::keepCompletion(home.session, "other", "Elsewhere");
    EXPECT_EQ(workspace::binding::completions(home.session, "cvaltype"), QStringList({"Auction", "Retail"}));
}

} // namespace
