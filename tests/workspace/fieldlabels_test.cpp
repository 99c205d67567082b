#include "workspacehome.h"

#include "workspace/frame/fieldlabels.h"
#include "workspace/frame/tabsetup.h"

#include <gtest/gtest.h>

using namespace workspace::frame;
using wstest::WorkspaceHome;

namespace {

class FieldLabels : public ::testing::Test {
protected:
    void SetUp() override { fieldlabelstabsetup(home.session); }

    // Makes a set and leaves it current, its new names given by old name.
    void makeSet(const QString &name, const std::map<QString, QString> &newNames)
    {
        ASSERT_TRUE(addCaptionSet(home.session, name));
        auto &sets = home.session.area("field_labels_parent");
        sets.goBottom();
        auto &entries = home.session.area("field_labels_child").table();
        for (uint32_t r : currentSetEntries(home.session)) {
            auto it = newNames.find(entries.value(r, "old_name").toString());
            if (it != newNames.end())
                entries.setValue(r, "new_name", it->second);
        }
    }
    QString caption(const char *field) const { return home.stored("labels", field).toString(); }

    WorkspaceHome home;
};

TEST_F(FieldLabels, TheDefaultSetEmptiesAllTwentyThreeCaptions)
{
    auto &labels = home.session.area("labels");
    for (const CaptionField &f : captionFields())
        labels.replace(f.label, QStringLiteral("Mine"));
    useCaptionSet(home.session); // "Default" is current
    for (const CaptionField &f : captionFields())
        EXPECT_EQ(caption(f.label), "") << f.label;
    EXPECT_EQ(home.messages.shown().back().text, "Field labels setup complete.");
    EXPECT_EQ(home.messages.shown().back().title, "Field Labels setup complete");
}

TEST_F(FieldLabels, ACaptionThatOnlyRepeatsTheStandardNameIsEmptied)
{
    makeSet("Silver", {{"Inscription", "Inscriptions"}, {"Maker", "maker"}, {"Flex 3", "FLEX 3"},
                       {"Material", "Alloy"}});
    home.session.area("labels").replace("title", "Kept");
    useCaptionSet(home.session);
    EXPECT_EQ(caption("inscript"), "Inscriptions") << "only begins with the standard name";
    EXPECT_EQ(caption("maker"), "") << "the standard name in another case";
    EXPECT_EQ(caption("flex3"), "");
    EXPECT_EQ(caption("material"), "Alloy");
    EXPECT_EQ(caption("title"), "") << "an empty new name is applied too";
}

TEST_F(FieldLabels, ASetWithoutAnEntryLeavesThatCaption)
{
    makeSet("Partial", {{"Type", "Form"}});
    auto &entries = home.session.area("field_labels_child").table();
    for (uint32_t r : currentSetEntries(home.session))
        if (entries.value(r, "old_name").toString() == "Origin")
            entries.deleteRow(r);
    home.session.area("labels").replace("origin", "Place");
    useCaptionSet(home.session);
    EXPECT_EQ(caption("type"), "Form");
    EXPECT_EQ(caption("origin"), "Place");
}

TEST_F(FieldLabels, ANewSetHasTwentyThreeEmptyEntriesAndTheFirstSetStaysCurrent)
{
    EXPECT_FALSE(addCaptionSet(home.session, "  ")) << "a name is required";
    EXPECT_EQ(home.messages.shown().back().title, "Name Required");
    EXPECT_EQ(home.messages.shown().back().text, "A name is required.  Try again.");

    ASSERT_TRUE(addCaptionSet(home.session, "Coins"));
    EXPECT_EQ(home.messages.shown().back().title, "New Label Library Entry Created");
    auto &sets = home.session.area("field_labels_parent");
    EXPECT_EQ(sets.text("name"), "Default") << "the list shows the first set, not the new one";
    sets.goBottom();
    ASSERT_EQ(sets.text("name"), "Coins");
    const auto entries = currentSetEntries(home.session);
    ASSERT_EQ(entries.size(), 23u);
    auto &t = home.session.area("field_labels_child").table();
    QStringList names;
    for (uint32_t r : entries) {
        names << t.value(r, "old_name").toString();
        EXPECT_EQ(t.value(r, "new_name").toString(), "");
    }
    EXPECT_EQ(names.mid(0, 3), QStringList({"Category", "SubCategory", "Type"}));
    EXPECT_EQ(names.last(), "Flex 8");
    EXPECT_TRUE(addCaptionSet(home.session, "Coins")) << "names need not be unique";
}

TEST_F(FieldLabels, TheDefaultSetCannotBeDeleted)
{
    struct Case {
        const char *name;
        bool deletable;
    };
    const Case cases[] = {{"Default", false}, {"Default 2", false}, {"default", true}, {"Coins", true}};
    for (const Case &c : cases)
        EXPECT_EQ(isDefaultSet(c.name), !c.deletable) << c.name;

    auto &sets = home.session.area("field_labels_parent");
    sets.goTop();
    home.messages.clear();
    EXPECT_FALSE(deleteCaptionSet(home.session));
    EXPECT_EQ(home.messages.shown().back().text, "Cannot delete the default labels");
    EXPECT_EQ(home.messages.shown().back().timeoutMs, 2000);

    makeSet("Coins", {});
    const auto entries = currentSetEntries(home.session);
    EXPECT_TRUE(deleteCaptionSet(home.session));
    EXPECT_EQ(sets.text("name"), "Default") << "the first set is current afterwards";
    auto &t = home.session.area("field_labels_child").table();
    for (uint32_t r : entries)
        EXPECT_TRUE(t.isDeleted(r));
}

TEST_F(FieldLabels, ClearedLabelsBecomeTheDefaultsOfLaterAppraisals)
{
    home.session.area("labels").replace({{"type", "Form"}, {"scat", "Period"}});
    clearLabels(home.session);
    EXPECT_EQ(caption("type"), "");
    EXPECT_EQ(caption("scat"), "");

    home.session.area("labels").replace("maker", "Silversmith");
    useAsDefaults(home.session);
    auto tmpl = platform::dbf::Table::open(home.data("default/labels.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(tmpl->value(1, "maker").toString(), "Silversmith");
    EXPECT_EQ(tmpl->value(1, "type").toString(), "");
    EXPECT_EQ(home.messages.shown().back().text, "These label values set as default for future appraisals.....");
}

TEST_F(FieldLabels, ATemplateInUseIsNotChanged)
{
    auto holder = platform::dbf::Table::open(home.data("default/labels.dbf"), platform::dbf::OpenMode::Shared);
    home.session.area("labels").replace("maker", "Silversmith");
    EXPECT_ANY_THROW(useAsDefaults(home.session)) << "the failure goes to the global error handler";
    EXPECT_NE(holder->value(1, "maker").toString(), "Silversmith");
}

} // namespace
