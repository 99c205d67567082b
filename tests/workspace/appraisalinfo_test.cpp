#include "workspacehome.h"

#include "workspace/frame/appraisalinfo.h"

#include <gtest/gtest.h>

using namespace workspace::frame;
using platform::dbf::Decimal;
using wstest::WorkspaceHome;

namespace {

Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(text, d);
    return d.rescaled(4);
}

TEST(ValuationType, EveryChoiceEmptiesTheTypedName)
{
    WorkspaceHome home;
    auto &prefs = home.session.area("preferences");
    prefs.replace("appr_typeo", "Probate value");
    EXPECT_TRUE(chooseValuationType(home.session, "Other"));
    EXPECT_EQ(home.stored("preferences", "appr_type").toString(), "Other");
    EXPECT_EQ(home.stored("preferences", "appr_typeo").toString(), "");
    prefs.replace("appr_typeo", "Probate value");
    EXPECT_FALSE(chooseValuationType(home.session, "Market Value"));
    EXPECT_EQ(home.stored("preferences", "appr_typeo").toString(), "");
}

class CalculateSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.addObject(1, {{"use_calc2", true}, {"quantity", 3}, {"val_each1", money("2.5")}, {"value", money("9")}});
        home.addObject(2, {{"use_calc2", true}});
        home.addObject(3, {{"use_calc2", true}});
    }
    WorkspaceHome home;
};

TEST_F(CalculateSwitch, SwitchedOffClearsEveryObjectTheFilterShows)
{
    auto &object = home.session.area("object");
    object.setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() != 3; });
    object.goBottom();
    calculationSwitched(home.session, 2, false);
    EXPECT_FALSE(home.stored("object", "use_calc2", 1).toBool());
    EXPECT_FALSE(home.stored("object", "use_calc2", 2).toBool());
    EXPECT_TRUE(home.stored("object", "use_calc2", 3).toBool()) << "outside the filter";
    EXPECT_EQ(object.value("id").toInt(), 1) << "the first object is current afterwards";
}

TEST_F(CalculateSwitch, SwitchedOnCalculatesTheCurrentObjectOnly)
{
    auto &object = home.session.area("object");
    object.goTop();
    calculationSwitched(home.session, 1, true);
    EXPECT_TRUE(home.stored("object", "use_calc1", 1).toBool());
    EXPECT_EQ(home.stored("object", "val1", 1).toDecimal(), money("7.5")) << "quantity times value each at once";
    EXPECT_FALSE(home.stored("object", "use_calc1", 2).toBool());

    calculationSwitched(home.session, 0, true);
    EXPECT_TRUE(home.stored("object", "use_calc", 1).toBool());
    EXPECT_EQ(home.stored("object", "value", 1).toDecimal(), money("9")) << "the primary value is left as it stands";
}

TEST_F(CalculateSwitch, AnObjectAnotherUserEditsKeepsItsFlag)
{
    auto other = platform::dbf::Table::open(home.data("sample/object.dbf"), platform::dbf::OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(2));
    EXPECT_EQ(calculationSwitched(home.session, 2, false), 1);
    EXPECT_TRUE(home.stored("object", "use_calc2", 2).toBool());
    EXPECT_FALSE(home.stored("object", "use_calc2", 3).toBool());
}

TEST(OwnNumbering, SwitchesDraftModeAndTheObjectOrder)
{
    WorkspaceHome home;
    home.addObject(1, {{"id_own", "B"}});
    home.addObject(2, {{"id_own", "A"}});
    home.session.area("customer").replace("draftmode", true);

    ownNumberingSwitched(home.session, true);
    EXPECT_FALSE(home.stored("customer", "draftmode").toBool());
    EXPECT_EQ(home.session.area("object").text("id_own"), "A") << "ordered by own number from the first";
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown().back().title, "Draft Mode Disabled");
    EXPECT_EQ(home.messages.shown().back().text, "Since your own numbering is selected the Draft mode is disabled.");
    EXPECT_EQ(home.messages.shown().back().timeoutMs, 3000);

    ownNumberingSwitched(home.session, false);
    EXPECT_TRUE(home.stored("customer", "draftmode").toBool());
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1);
    EXPECT_EQ(home.messages.shown().back().title, "Draft Mode Enabled");
}

TEST(OwnNumbering, OpeningWithOwnNumbersClearsDraftMode)
{
    WorkspaceHome home;
    home.session.area("customer").replace("draftmode", true);
    home.session.area("preferences").replace("use_number", false);
    EXPECT_TRUE(draftModeRule(home.session));
    EXPECT_TRUE(home.stored("customer", "draftmode").toBool());
    home.session.area("preferences").replace("use_number", true);
    EXPECT_FALSE(draftModeRule(home.session)) << "the draft switch is disabled";
    EXPECT_FALSE(home.stored("customer", "draftmode").toBool());
}

TEST(ImageFolder, ACancelledPickerKeepsTheFolder)
{
    WorkspaceHome home;
    imageFolderChosen(home.session, home.path("photos"));
    EXPECT_EQ(home.stored("preferences", "img_loc").toString(), home.path("photos"));
    imageFolderChosen(home.session, QString());
    EXPECT_EQ(home.stored("preferences", "img_loc").toString(), home.path("photos"));
}

} // namespace
