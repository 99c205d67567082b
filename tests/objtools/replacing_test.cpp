// Replacing and swapping field values over a scratch appraisal, and the
// text search: which objects change, into what, and what follows them.

#include "workspacehome.h"

#include "objtools/replacing.h"
#include "objtools/textsearch.h"

#include <gtest/gtest.h>

using objtools::BulkResult;
using objtools::EntryKind;
using objtools::FieldEntry;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Value;
using wstest::WorkspaceHome;

namespace {

objtools::ReplaceValue text(const char *typed)
{
    objtools::ReplaceValue v;
    v.text = QString::fromUtf8(typed);
    return v;
}

objtools::ReplaceValue quantity(int64_t q)
{
    objtools::ReplaceValue v;
    v.quantity = q;
    return v;
}

const char *const kTextFields[] = {"type",       "material",  "date",      "origin",   "maker",      "inscript",
                                   "title",      "subject",   "descriptio", "features", "provenance", "condition",
                                   "measure",    "flex1",     "flex2",     "flex3",    "flex4",      "flex5",
                                   "flex6",      "flex7",     "flex8"};

Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(text, d);
    return d.rescaled(4);
}

FieldEntry entry(store::Session &session, const std::string &field, bool swap = false)
{
    for (const FieldEntry &e : swap ? objtools::swapList(session) : objtools::replaceList(session))
        if (e.field == field)
            return e;
    ADD_FAILURE() << "no entry for " << field;
    return {};
}

TEST(Replace, TheListsHoldTheirEntriesWithOwnIdFirstUnderOwnNumbering)
{
    for (bool own : {false, true}) {
        WorkspaceHome home;
        home.session.area("preferences").replace("use_number", own);
        home.session.area("labels").replace({{"desc", "  Narrative  "}, {"flex2", "Lot number"}});
        const auto replace = objtools::replaceList(home.session);
        const auto swap = objtools::swapList(home.session);
        EXPECT_EQ(replace.size(), own ? 25u : 24u);
        EXPECT_EQ(swap.size(), own ? 22u : 21u);
        EXPECT_EQ(replace.front().caption, own ? "Own ID" : "Type");
        EXPECT_EQ(replace[own ? 9 : 8].caption, "Narrative") << "a caption of `labels`, trimmed";
        EXPECT_EQ(replace[(own ? 1 : 0) + 13].caption, "Quantity");
        EXPECT_EQ(replace[(own ? 1 : 0) + 17].caption, "Lot number");
        for (const FieldEntry &e : swap)
            EXPECT_TRUE(e.kind == EntryKind::Text || e.kind == EntryKind::OwnId) << e.field;
    }
}

TEST(Replace, AValueGoesIntoTheFilteredObjectsOnlyNeverTheDeleted)
{
    WorkspaceHome home;
    for (int n = 1; n <= 4; ++n)
        home.addObject(n, {{"descriptio", "old"}, {"category", n == 3 ? "Glass" : "Silver"}});
    home.session.area("object").go(4);
    home.session.area("object").deleteRow();
    home.session.area("object").setFilter(
        [](platform::dbf::Cursor &c) { return c.value("category").toString().trimmed() == "Silver"; });
    EXPECT_EQ(objtools::replaceFieldWithValue(home.session, entry(home.session, "descriptio"), text("  as typed ")),
              BulkResult::Done);
    EXPECT_EQ(home.stored("object", "descriptio", 1).toString(), "  as typed ") << "not trimmed";
    EXPECT_EQ(home.stored("object", "descriptio", 2).toString(), "  as typed ");
    EXPECT_EQ(home.stored("object", "descriptio", 3).toString(), "old") << "filtered out";
    EXPECT_EQ(home.stored("object", "descriptio", 4).toString(), "old") << "deleted";
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Descriptio updated....."});
    EXPECT_EQ(home.messages.shown()[0].timeoutMs, 1500);
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1) << "the first object current";
}

TEST(Replace, QuantitiesLeaveSetsAloneAndTheirValuationsFollow)
{
    WorkspaceHome home;
    home.addObject(1, {{"quantity", 2}, {"use_calc", true}, {"val_each", money("12.5")}, {"value", money("25")},
                       {"use_calc2", false}, {"val2", money("7")}});
    home.addObject(2, {{"quantity", 3}, {"use_set", true}, {"value", money("90")}});
    EXPECT_EQ(objtools::replaceFieldWithValue(home.session, entry(home.session, "quantity"), quantity(4)),
              BulkResult::Done);
    EXPECT_EQ(home.stored("object", "quantity", 1).toInt(), 4);
    EXPECT_EQ(home.stored("object", "value", 1).toDecimal(), money("50")) << "quantity times value each";
    EXPECT_EQ(home.stored("object", "val2", 1).toDecimal(), money("7")) << "not calculated: kept";
    EXPECT_EQ(home.stored("object", "quantity", 2).toInt(), 3) << "a set's quantity is its set details'";
    EXPECT_EQ(home.stored("object", "value", 2).toDecimal(), money("90"));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Quantity updated....."});
}

TEST(Replace, DatesAndWeights)
{
    WorkspaceHome home;
    home.addObject(1, {{"acq_date", Date(2020, 5, 1)}, {"weight", Decimal(1250, 2)}});
    home.addObject(2, {{"acq_date", Date(2021, 6, 2)}});
    objtools::ReplaceValue empty;
    objtools::replaceFieldWithValue(home.session, entry(home.session, "acq_date"), empty);
    EXPECT_TRUE(home.stored("object", "acq_date", 1).toDate().empty());
    EXPECT_TRUE(home.stored("object", "acq_date", 2).toDate().empty()) << "an empty date empties every date";
    objtools::ReplaceValue weight;
    weight.weight = Decimal(9975, 2);
    objtools::replaceFieldWithValue(home.session, entry(home.session, "weight"), weight);
    EXPECT_EQ(home.stored("object", "weight", 2).toDecimal(), Decimal(9975, 2));
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"Acquisition Date updated.....", "Weight updated....."}));
}

TEST(Replace, AnOwnNumberIsCutToItsWidthAndCarriedIntoSetDetailsAndComparables)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("use_number", true);
    home.addObject(1, {{"use_set", true}});
    home.addObject(2);
    home.add("objectset", {{"serialno", 1}, {"own_id", "A1"}});
    home.add("objectset", {{"serialno", 2}, {"own_id", "A2"}}); // not a set: its lines are not carried
    home.add("comparable", {{"serialno", 2}, {"id_own", "A2"}});
    objtools::replaceFieldWithValue(home.session, entry(home.session, "id_own"),
                                    text("LOT-2024-0001-EXTRA-CHARS"));
    EXPECT_EQ(home.stored("object", "id_own", 1).toString(), "LOT-2024-0001-EXTRA-");
    EXPECT_EQ(home.stored("objectset", "own_id", 1).toString(), "LOT-2024-0001-EXTRA-");
    EXPECT_EQ(home.stored("objectset", "own_id", 2).toString(), "A2");
    EXPECT_EQ(home.stored("comparable", "id_own", 1).toString(), "LOT-2024-0001-EXTRA-");
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"id_own updated....."});
}

TEST(Swap, ExchangesTrimmedTextsAndCutsWhatGoesIntoTheOwnNumber)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("use_number", true);
    home.addObject(1, {{"id_own", "  OLD-NUMBER-0001  "}, {"title", "  A title far longer than twenty characters  "}});
    home.add("comparable", {{"serialno", 1}, {"id_own", "OLD-NUMBER-0001"}});
    home.addObject(2, {{"maker", "  Gorham  "}});
    EXPECT_EQ(objtools::swapFieldValues(home.session, entry(home.session, "id_own", true),
                                        entry(home.session, "title", true)),
              BulkResult::Done);
    EXPECT_EQ(home.stored("object", "id_own", 1).toString(), "A title far longer t");
    EXPECT_EQ(home.stored("object", "title", 1).toString(), "OLD-NUMBER-0001") << "the full old number";
    EXPECT_EQ(home.stored("comparable", "id_own").toString(), "A title far longer t");
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Swap of values complete...."});

    objtools::swapFieldValues(home.session, entry(home.session, "maker", true), entry(home.session, "maker", true));
    EXPECT_EQ(home.stored("object", "maker", 2).toString(), "Gorham") << "with itself: only the blanks go";
}

TEST(FindReplace, IsExactToTheCharacterAndNeverSearchesWhatItPutIn)
{
    WorkspaceHome home;
    home.addObject(1, {{"descriptio", "Soaked oak"}, {"type", "OAK"}});
    wstest::Row cats;
    for (const char *f : kTextFields)
        cats.push_back({f, QStringLiteral("cat and catalogue, cat")});
    home.addObject(2, cats);
    EXPECT_EQ(objtools::findReplaceFieldValue(home.session, " oak ", " Oak "), BulkResult::Done);
    EXPECT_EQ(home.stored("object", "descriptio", 1).toString(), "SOaked Oak");
    EXPECT_EQ(home.stored("object", "type", 1).toString(), "OAK");

    objtools::findReplaceFieldValue(home.session, "cat", "cats");
    for (const char *f : kTextFields)
        EXPECT_EQ(home.stored("object", f, 2).toString(), "cats and catsalogue, cats") << f;
    EXPECT_TRUE(home.messages.shown().empty()) << "no notice";
    EXPECT_EQ(objtools::findReplaceFieldValue(home.session, "   ", "x"), BulkResult::Done);
    EXPECT_EQ(home.stored("object", "type", 1).toString(), "OAK") << "an empty find text changes nothing";
}

TEST(FindReplace, AReplacementTheTableCannotHoldIsReportedAndChangesNoObject)
{
    WorkspaceHome home;
    home.addObject(1, {{"descriptio", "oak \u20ac"}});
    home.addObject(2, {{"descriptio", "oak veneer"}, {"flex1", "oak \u20ac"}});
    // A character outside the table's code page cannot be stored.
    EXPECT_EQ(objtools::findReplaceFieldValue(home.session, "\u20ac", "\u0109"), BulkResult::Failed);
    const QStringList shown = testsupport::texts(home.messages);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(home.messages.shown()[0].title, "Replacing failed");
    EXPECT_TRUE(shown[0].contains("nothing was changed")) << shown[0].toStdString();
    EXPECT_EQ(home.stored("object", "descriptio", 1).toString(), "oak \u20ac");
    EXPECT_EQ(home.stored("object", "flex1", 2).toString(), "oak \u20ac");
}

TEST(RemoveBlankLines, TrimsTheDescriptionsBlanksAndKeepsTheirLines)
{
    WorkspaceHome home;
    home.addObject(1, {{"descriptio", "  \r\nTop line\r\n\r\nlast  "}});
    objtools::removeblanklines(home.session);
    EXPECT_EQ(home.stored("object", "descriptio").toString(), "\r\nTop line\r\n\r\nlast");
}

TEST(TextSearch, FindsAPhraseAsWrittenInAnyCaseFilteredObjectsToo)
{
    WorkspaceHome home;
    home.addObject(3, {{"flex6", "An EARLY Victorian mirror"}});
    home.addObject(1, {{"descriptio", "early   victorian"}});
    home.addObject(2, {{"type", "Early Victorian tray"}, {"category", "Silver"}});
    home.addObject(4, {{"title", "early victorian"}});
    home.session.area("object").deleteRow();
    home.session.area("object").setFilter(
        [](platform::dbf::Cursor &c) { return c.value("category").toString().trimmed() == "Silver"; });
    auto hits = objtools::searchObjects(home.session, "  early victorian  ");
    std::vector<int> ids;
    for (uint32_t r = 1; r <= hits->recordCount(); ++r)
        ids.push_back(int(hits->value(r, "id").toInt()));
    EXPECT_EQ(ids, (std::vector<int>{2, 3})) << "by number; the inner blanks count; deleted objects are not found";
    EXPECT_EQ(hits->value(2, "flex6").toString(), "An EARLY Victorian mirror") << "every field copied";
    EXPECT_EQ(objtools::searchObjects(home.session, "  ")->recordCount(), 0u);
}

} // namespace
