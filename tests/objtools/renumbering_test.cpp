// Renumbering and its undo over a scratch appraisal: the order, the rows that
// follow the new numbers, the refusals, and all or nothing.

#include "workspacehome.h"

#include "objtools/bulkchange.h"
#include "objtools/renumbering.h"

#include <gtest/gtest.h>

using objtools::Renumbered;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
using wstest::Row;
using wstest::WorkspaceHome;

namespace {

// The objects' `id` by serial number, as the table file holds them.
std::map<int, int> idsBySerial(WorkspaceHome &home)
{
    auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
    std::map<int, int> out;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        out[int(t->value(r, "serialno").toInt())] = int(t->value(r, "id").toInt());
    return out;
}

// Objects n with serial number n and id 100 + n, each given `more`.
void addObjects(WorkspaceHome &home, const std::vector<std::pair<int, Row>> &objects)
{
    for (const auto &[n, more] : objects) {
        Row values = {{"serialno", n}, {"id", 100 + n}, {"id_own", QStringLiteral("A%1").arg(n)}};
        values.insert(values.end(), more.begin(), more.end());
        home.add("object", values);
    }
}

struct OrderCase {
    const char *guards;
    Row preferences;
    std::vector<std::pair<int, Row>> objects;
    std::map<int, int> ids; // serial number -> new id
};

const OrderCase kOrders[] = {
    {"by sort key in character order: blank keys first, capitals before small letters, ties in table order",
     {{"use_sort", true}, {"use_sub", true}},
     {{1, {{"sort_key", "b"}}}, {2, {{"sort_key", "B"}}}, {3, {{"sort_key", ""}}}, {4, {{"sort_key", "A"}}},
      {5, {{"sort_key", "B"}}}},
     {{3, 1}, {4, 2}, {2, 3}, {5, 4}, {1, 5}}},
    {"by category, then subcategory, when subcategories are used",
     {{"use_sub", true}},
     {{1, {{"category", "Silver"}, {"subcat", "Tea"}}}, {2, {{"category", "Glass"}, {"subcat", "Vase"}}},
      {3, {{"category", "Silver"}, {"subcat", "Flatware"}}}, {4, {{"category", "Silver"}, {"subcat", "Flatware"}}}},
     {{2, 1}, {3, 2}, {4, 3}, {1, 4}}},
    {"by category alone otherwise, objects of one category in table order",
     {{"use_sub", false}},
     {{1, {{"category", "Silver"}, {"subcat", "Tea"}}}, {2, {{"category", "Glass"}}},
      {3, {{"category", "Silver"}, {"subcat", "Flatware"}}}},
     {{2, 1}, {1, 2}, {3, 3}}},
};

class RenumberOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RenumberOrder, NumbersTheObjectsInReportOrderTheSameEachTime)
{
    const OrderCase &c = GetParam();
    WorkspaceHome home;
    home.session.area("preferences").replace(c.preferences);
    addObjects(home, c.objects);
    home.session.area("object").setFilter([](platform::dbf::Cursor &) { return false; }); // an information tab option
    EXPECT_EQ(objtools::renumber1(home.session), Renumbered::Done) << c.guards;
    EXPECT_EQ(idsBySerial(home), c.ids) << "hidden by a filter option, numbered all the same";
    EXPECT_EQ(objtools::renumber1(home.session), Renumbered::Done);
    EXPECT_EQ(idsBySerial(home), c.ids) << "twice gives the same numbers";
    EXPECT_EQ(home.stored("preferences", "nextobjno").toInt(), int64_t(c.objects.size()) + 1);
}

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.guards;
}

INSTANTIATE_TEST_SUITE_P(Orders, RenumberOrder, ::testing::ValuesIn(kOrders));

TEST(Renumber, AnEmptyAppraisalGivesNextNumberOne)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("nextobjno", 57);
    EXPECT_EQ(objtools::renumber1(home.session), Renumbered::Done);
    EXPECT_EQ(home.stored("preferences", "nextobjno").toInt(), 1);
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].text, "All done renumbering...");
    EXPECT_EQ(home.messages.shown()[0].timeoutMs, 500);
}

TEST(Renumber, CarriesTheNewNumbersIntoEveryRowThatNamesAnObject)
{
    WorkspaceHome home;
    addObjects(home, {{1, {{"category", "B"}}}, {2, {{"category", "A"}}}, {3, {{"category", "C"}}}});
    home.session.area("object").deleteRow(); // object 3 is deleted
    home.add("objectset", {{"serialno", 1}, {"id", 7}});
    home.add("objectset", {{"serialno", 2}, {"id", 0}});
    home.add("comparable", {{"serialno", 2}, {"id", 999}});
    home.add("comparable", {{"serialno", 1}, {"id", 101}});
    home.add("appraisalimages", {{"obj_link", 101}, {"obj_link_o", "A1"}, {"obj_linksn", 1}});
    home.add("appraisalimages", {{"obj_link", Value::null()}, {"obj_linksn", Value::null()}}); // not linked
    home.add("addendumimages", {{"obj_link", 102}, {"obj_link_o", "A2"}, {"obj_linksn", 2}});
    home.add("addendumimages", {{"obj_link", 103}, {"obj_link_o", "A3"}, {"obj_linksn", 3}}); // a deleted object's
    EXPECT_EQ(objtools::renumber1(home.session), Renumbered::Done);

    EXPECT_EQ(idsBySerial(home), (std::map<int, int>{{1, 2}, {2, 1}, {3, 103}})) << "the deleted one takes no part";
    EXPECT_EQ(home.stored("objectset", "id", 1).toInt(), 2);
    EXPECT_EQ(home.stored("objectset", "id", 2).toInt(), 1);
    EXPECT_EQ(home.stored("comparable", "id", 1).toInt(), 1);
    EXPECT_EQ(home.stored("comparable", "id", 2).toInt(), 2);
    EXPECT_EQ(home.stored("appraisalimages", "obj_link", 1).toInt(), 2);
    EXPECT_TRUE(home.stored("appraisalimages", "obj_link", 2).isNull()) << "a picture not linked stays so";
    EXPECT_EQ(home.stored("addendumimages", "obj_link", 1).toInt(), 1);
    EXPECT_EQ(home.stored("addendumimages", "obj_link", 2).toInt(), 103) << "linked to a deleted object: kept";
    EXPECT_EQ(home.stored("addendumimages", "obj_link_o", 1).toString(), "A2") << "own numbers are never touched";
    for (const char *alias : {"object", "objectset", "comparable", "appraisalimages", "addendumimages"})
        EXPECT_EQ(home.session.area(alias).order(), "id") << alias;
    EXPECT_EQ(home.session.area("object").value("serialno").toInt(), 2) << "on the first object";
}

TEST(Renumber, IsRefusedUnderOwnNumberingDraftModeAndAFilter)
{
    const struct {
        const char *what;
        std::function<void(WorkspaceHome &)> set;
        Renumbered result;
        const char *title;
        const char *text;
    } cases[] = {
        {"own numbering", [](WorkspaceHome &h) { h.session.area("preferences").replace("use_number", true); },
         Renumbered::OwnNumbering, "Own Numbering is Selected",
         "Pat Quill use your own numbering is selected on the Appraisal Setup tab, objects will not be renumbered."},
        {"draft mode", [](WorkspaceHome &h) { h.session.area("customer").replace("draftmode", true); },
         Renumbered::DraftMode, "Draft Mode Reminder",
         "Reminder that this appraisal is in Draft Mode, objects will not be renumbered.  Can be changed on the "
         "Appraisal Setup tab"},
        {"a filter", [](WorkspaceHome &h) { h.session.setVar("_isfilterset", 1); }, Renumbered::FilterSet,
         "Filter Reminder", "Reminder that a filter is set, objects will not be renumbered.."},
    };
    for (const auto &c : cases) {
        WorkspaceHome home;
        addObjects(home, {{1, {{"category", "B"}}}, {2, {{"category", "A"}}}});
        home.session.area("object").setOrder("id_own");
        c.set(home);
        home.messages.clear();
        EXPECT_EQ(objtools::renumber1(home.session), c.result) << c.what;
        EXPECT_EQ(idsBySerial(home), (std::map<int, int>{{1, 101}, {2, 102}})) << c.what << " changes nothing";
        ASSERT_EQ(home.messages.shown().size(), 1u) << c.what;
        EXPECT_EQ(home.messages.shown()[0].title, c.title);
        EXPECT_EQ(home.messages.shown()[0].text, c.text);
        EXPECT_EQ(home.messages.shown()[0].timeoutMs, 3000);
        EXPECT_EQ(home.session.area("object").order(), "id_own") << "nor the order";
    }
}

TEST(UndoRenumbering, NumbersInEntryOrderHiddenObjectsIncluded)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("nextobjno", 42);
    addObjects(home, {{7, {}}, {3, {}}, {5, {}}, {4, {}}});
    home.session.area("object").deleteRow(); // serial 4
    home.add("comparable", {{"serialno", 5}, {"id", 105}});
    home.session.setVar("_isfilterset", 1);
    home.session.area("object").setFilter([](platform::dbf::Cursor &c) { return c.value("serialno").toInt() == 7; });
    home.messages.clear();
    EXPECT_EQ(objtools::undoRenumbering(home.session), Renumbered::Done);
    EXPECT_EQ(idsBySerial(home), (std::map<int, int>{{7, 1}, {3, 2}, {5, 3}, {4, 104}}));
    EXPECT_EQ(home.stored("comparable", "id").toInt(), 3);
    EXPECT_EQ(home.stored("preferences", "nextobjno").toInt(), 42) << "left as it was";
    EXPECT_EQ(testsupport::texts(home.messages), QStringList({"All done renumbering...", "Renumbering Complete"}));
    EXPECT_EQ(home.messages.shown()[1].title, "Renumbering Complete");
    EXPECT_EQ(home.messages.shown()[1].timeoutMs, 4000);

    home.session.area("preferences").replace("use_number", true);
    home.messages.clear();
    EXPECT_EQ(objtools::undoRenumbering(home.session), Renumbered::OwnNumbering);
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList{"You are using your own numbering system so there is no automatic renumberingto undo"});
}

TEST(BulkChange, AFailureMidwayPutsEveryRowBackAndIsReported)
{
    WorkspaceHome home;
    addObjects(home, {{1, {{"type", "Chair"}}}, {2, {{"type", "Table"}}}});
    Table &object = home.session.area("object").table();
    const int type = object.fieldIndex("type");
    const objtools::BulkResult result =
        objtools::runBulk(home.session, {"object", "comparable"}, "Replacing", [&](objtools::BulkChange &bulk) {
            bulk.write("object", 1, {{type, "Settee"}});
            bulk.write("object", 2, {{type, "Stool"}});
            bulk.write("object", 1, {{type, "Bench"}});
            throw std::runtime_error("The disk is full");
        });
    EXPECT_EQ(result, objtools::BulkResult::Failed);
    EXPECT_EQ(home.stored("object", "type", 1).toString(), "Chair");
    EXPECT_EQ(home.stored("object", "type", 2).toString(), "Table");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "Replacing failed");
    EXPECT_TRUE(home.messages.shown()[0].text.contains("The disk is full"));
    EXPECT_TRUE(home.messages.shown()[0].text.contains("nothing was changed"));
    // The locks went with it: a second change goes through.
    EXPECT_EQ(objtools::runBulk(home.session, {"object"}, "Replacing",
                                [&](objtools::BulkChange &bulk) { bulk.write("object", 1, {{type, "Sofa"}}); }),
              objtools::BulkResult::Done);
    EXPECT_EQ(home.stored("object", "type", 1).toString(), "Sofa");
}

} // namespace
