// The spelling routines against a scripted package: which texts the
// whole-object check hands over in which order with which messages, what
// the one-field routines write back, and the table-wide runs with their
// guards, stops, stamps and the rows another workstation holds.

#include "peerprocess.h"
#include "scriptedpackage.h"
#include "workspacehome.h"

#include "common/clock.h"
#include "libraries/spelling.h"

#include <gtest/gtest.h>

#include <algorithm>

using spelltest::Answer;
using spelltest::ScriptedPackage;
using wstest::Row;
using wstest::WorkspaceHome;

namespace {

const QDateTime kNow(QDate(2024, 6, 3), QTime(14, 5));

struct Fixture {
    common::FixedClock clock{kNow};
    common::Clock *previousClock = common::setClock(&clock);
    WorkspaceHome home;
    ScriptedPackage package;
    ~Fixture() { common::setClock(previousClock); }

    QDateTime stamp(uint32_t row) const { return home.stored("object", "last_spell", row).toDateTime().toQDateTime(); }
    // The messages shown, status windows included, in order.
    QStringList shown() const { return testsupport::texts(home.messages); }
};

struct MasterCase {
    const char *guards;
    Row labels;
    Row object;
    QHash<QString, Answer> answers;
    QStringList messages;      // shown, among the others, in this order
    QStringList handed;        // the texts handed over, in order
    Row stored;                // fields of the object afterwards
};

TEST(SpellMaster, ChecksTheObjectFieldByFieldWithItsCaptionsThenItsSetAndComparables)
{
    const MasterCase cases[] = {
        {"a user caption stands in the message; a field of blanks is shown but not checked",
         {{"condition", "Cond."}},
         {{"condition", "Worn"}, {"material", "   "}, {"type", "Bowl"}},
         {},
         {"Now Checking Cond. Field", "Now Checking Material Field", "Now Checking Type Field",
          "Now Checking Flex 8 Field"},
         {"Worn", "Bowl"},
         {}},
        {"an empty caption gives the built-in one",
         {},
         {{"condition", "Worn"}, {"measure", "2 in."}},
         {},
         {"Now Checking Condition Field", "Now Checking Measurement Field"},
         {"Worn", "2 in."},
         {}},
        {"caption 2 empty and 3 set: 2 is skipped, 3 checked",
         {},
         {{"image2c", ""}, {"image3c", "Back view"}},
         {},
         {"Now Checking Caption Image 2 Field", "Now Checking Caption Image 3 Field"},
         {"Back view"},
         {}},
        {"a cancelled field keeps its text and the check goes on with the next",
         {},
         {{"date", "c. 1800"}, {"descriptio", " A recieved bowl "}, {"features", "Carved"}},
         {{"A recieved bowl", {false, {}}}, {"Carved", {true, "Carvde"}}},
         {"Spell Check Finished"},
         {"c. 1800", "A recieved bowl", "Carved"},
         {{"descriptio", " A recieved bowl "}, {"features", "Carvde"}}},
    };
    for (const MasterCase &c : cases) {
        SCOPED_TRACE(c.guards);
        Fixture f;
        f.home.session.area("labels").replace(c.labels);
        f.home.addObject(1, c.object);
        f.package.answers = c.answers;
        libraries::spellmaster(f.home.session);
        QStringList handed = f.package.texts();
        EXPECT_EQ(handed, c.handed);
        int at = -1;
        const QStringList shown = f.shown();
        for (const QString &m : c.messages) {
            const int found = int(shown.indexOf(m, at + 1));
            EXPECT_GT(found, at) << m.toStdString() << " shown, in order";
            at = std::max(at, found);
        }
        for (const auto &[field, value] : c.stored)
            EXPECT_EQ(f.home.stored("object", field).toString(), value.toString()) << field;
        EXPECT_EQ(f.stamp(1), kNow) << "stamped whatever was cancelled";
        EXPECT_EQ(f.home.messages.shown().back().title, "Spell Check Complete");
    }
}

TEST(SpellMaster, GoesOnToTheSetLinesAndComparablesOfTheObjectOnly)
{
    Fixture f;
    f.home.session.setVar("_appraisername", "Pat Quill");
    f.home.addObject(1, {{"type", "Tea set"}});
    f.home.add("objectset", {{"serialno", 1}, {"desc", " Teapot "}});
    f.home.add("objectset", {{"serialno", 2}, {"desc", "Another object's"}});
    f.home.add("comparable", {{"serialno", 1}, {"name", "Lot 4"}, {"desc", "A tea set"}, {"valuetype", ""}});
    f.home.goToObject(1);
    f.package.answers = {{"Teapot", {true, "Tea pot"}}};
    libraries::spellmaster(f.home.session);
    EXPECT_EQ(f.package.texts(), (QStringList{"Tea set", "Teapot", "Lot 4", "A tea set", ""}))
        << "the comparable's empty value type is handed over too";
    EXPECT_EQ(f.home.stored("objectset", "desc", 1).toString(), "Tea pot");
    const QStringList shown = f.shown();
    EXPECT_TRUE(shown.contains("Pat Quill, Next we will be checking the set details"));
    EXPECT_TRUE(shown.contains("Pat Quill, Next we will be checking the comparables"));
    for (const spelltest::Handed &h : f.package.handed)
        EXPECT_TRUE(h.showDone && !h.loopForm) << "the one-field form";
}

TEST(OneFieldRoutines, WriteBackOnlyACheckThatRanToItsEndAndChangedTheText)
{
    Fixture f;
    f.home.addObject(1, {{"maker", "  Tiffany  "}, {"flex3", "Smith"}, {"image2c", "Frnt"}});
    f.home.session.area("customer").replace("uspap", "Dear Sir");
    f.package.answers = {{"Smith", {true, "Smyth"}}, {"Frnt", {false, "Front"}}, {"Dear Sir", {true, "Dear Sirs"}}};
    struct Case {
        const char *tool;
        bool written;
        const char *table;
        std::string field;
        const char *stored;
    } cases[] = {
        {"spellmaker", false, "object", "maker", "  Tiffany  "}, // untouched: its blanks stay
        {"spellflex3", true, "object", "flex3", "Smyth"},
        {"spellcaption2", false, "object", "image2c", "Frnt"}, // cancelled
        {"spellcert", true, "customer", "uspap", "Dear Sirs"},
    };
    for (const Case &c : cases) {
        const auto &all = libraries::oneFieldRoutines();
        auto it = std::find_if(all.begin(), all.end(), [&](const libraries::OneField &o) { return o.tool == c.tool; });
        ASSERT_NE(it, all.end()) << c.tool;
        EXPECT_EQ(it->field, c.field);
        EXPECT_EQ(libraries::spellField(f.home.session, it->alias, it->field), c.written) << c.tool;
        EXPECT_EQ(f.home.stored(c.table, c.field).toString(), c.stored) << c.tool;
    }
    EXPECT_EQ(f.package.texts(), (QStringList{"Tiffany", "Smith", "Frnt", "Dear Sir"})) << "handed without blanks";
    EXPECT_EQ(libraries::oneFieldRoutines().size(), 13u + 8u + 6u + 15u);
}

TEST(SpellTemplate, StampsTheDocumentOnlyWhenTheCheckRanToItsEnd)
{
    Fixture f;
    const platform::dbf::DateTime before = platform::dbf::DateTime::fromQDateTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    f.home.add("template", {{"descriptio", "Letter"}, {"content", "Dear clinet"}, {"last_spell", before}});
    f.package.answers = {{"Dear clinet", {false, {}}}};
    libraries::spelltemplate(f.home.session);
    auto t = platform::dbf::Table::open(f.home.data("sharedfiles/template.dbf"), platform::dbf::OpenMode::ReadOnly);
    const uint32_t row = t->recordCount();
    EXPECT_EQ(t->value(row, "last_spell").toDateTime(), before) << "cancelled: the stamp it had";
    t.reset();
    f.package.answers = {{"Dear clinet", {true, "Dear client"}}};
    libraries::spelltemplate(f.home.session);
    t = platform::dbf::Table::open(f.home.data("sharedfiles/template.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(t->value(row, "last_spell").toDateTime().toQDateTime(), kNow);
    EXPECT_EQ(t->value(row, "content").toString(), "Dear client");
}

// Three objects with a text each, and a set line of the second.
void addThree(WorkspaceHome &home)
{
    home.addObject(1, {{"type", "one"}, {"guid", "{not checked}"}, {"image1", "C:\\pictures\\x.jpg"}});
    home.addObject(2, {{"type", "two"}});
    home.addObject(3, {{"type", "three"}});
    home.add("objectset", {{"serialno", 2}, {"desc", "line of two"}});
    home.session.area("object").goTop();
}

TEST(SpellAll, ChecksTheFilteredObjectsInTheLoopFormAndStampsThem)
{
    Fixture f;
    addThree(f.home);
    f.home.session.area("object").setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() != 2; });
    f.package.answers = {{"three", {true, "Three"}}};
    const libraries::TableRun run = libraries::spellall(f.home.session);
    EXPECT_TRUE(run.checked);
    EXPECT_FALSE(run.stopped);
    QStringList texts = f.package.texts();
    EXPECT_TRUE(texts.contains("one") && texts.contains("three") && !texts.contains("two"));
    EXPECT_FALSE(texts.contains("{not checked}") || texts.contains("C:\\pictures\\x.jpg")) << "the skip list";
    for (const spelltest::Handed &h : f.package.handed)
        EXPECT_TRUE(!h.showDone && h.loopForm);
    EXPECT_EQ(f.home.stored("object", "type", 3).toString(), "Three");
    EXPECT_EQ(f.stamp(1), kNow);
    EXPECT_TRUE(f.stamp(2).isNull()) << "hidden by the filter: not checked, not stamped";
    EXPECT_EQ(f.stamp(3), kNow);
}

TEST(SpellAll, AStopStampsOnlyWhatWasCheckedAndStartsNoSetDetails)
{
    struct Case {
        const char *guards;
        bool byEscape; // Yes to "Quit Now?" before the second object, else Cancel in its check
    } cases[] = {{"Cancel in the dialog", false}, {"Yes to the quit question", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guards);
        Fixture f;
        addThree(f.home);
        bool escape = false;
        if (c.byEscape) {
            f.package.before = [&escape](const QString &t) { escape = escape || t == "one"; };
            f.home.messages.answer(common::Answer::Yes);
        } else {
            f.package.answers = {{"two", {false, {}}}};
        }
        libraries::spellCheckAllObjects(f.home.session, [&escape] {
            const bool waiting = escape;
            escape = false;
            return waiting;
        });
        EXPECT_FALSE(f.package.texts().contains("three"));
        EXPECT_FALSE(f.package.texts().contains("line of two")) << "the set details are not started";
        EXPECT_EQ(f.stamp(1), kNow);
        EXPECT_TRUE(f.stamp(2).isNull());
        EXPECT_TRUE(f.stamp(3).isNull());
        const QStringList shown = f.shown();
        EXPECT_TRUE(shown.contains("Quit spell checking!"));
        EXPECT_FALSE(shown.contains("Object Spell Check Complete"));
        EXPECT_FALSE(shown.contains("Starting Set Details Spell Check"));
    }
}

TEST(SpellAll, TheWindowsRunChecksTheObjectsThenTheSetDetails)
{
    Fixture f;
    addThree(f.home);
    libraries::spellCheckAllObjects(f.home.session);
    EXPECT_EQ(f.package.texts(), (QStringList{"one", "two", "three", "line of two"}));
    EXPECT_EQ(f.shown(), (QStringList{"Starting Object Spell Check", "Object Spell Check Complete",
                                      "Starting Set Details Spell Check", "Spell Check Finished on Set Details",
                                      "Set Details Check Complete"}));
    EXPECT_EQ(f.home.messages.shown()[0].timeoutMs, 3000);
}

TEST(SpellAll, ATableOfDeletedRowsStartsButChecksAndStampsNothing)
{
    Fixture f;
    f.home.addObject(1, {{"type", "gone"}});
    f.home.session.area("object").deleteRow();
    libraries::spellCheckAllObjects(f.home.session);
    EXPECT_TRUE(f.package.handed.empty());
    EXPECT_TRUE(f.stamp(1).isNull());
    EXPECT_EQ(f.shown(), (QStringList{"Starting Object Spell Check", "Object Spell Check Complete",
                                      "No Set Details to Spell Check...."}));
}

TEST(SpellAll, RefusesTheWordListsAndTablesThatAreNotThere)
{
    Fixture f;
    addThree(f.home);
    struct Case {
        const char *table;
        const char *text;
    } cases[] = {
        {"c:\\x\\WORDS2.dbf", "You must pick some other table than WORDS1.DBF, WORDS2.DBF or WORDS3.DBF to check!"},
        {"words2", "You must first open and select a .DBF table to spell check"}, // past the word-list guard
        {"../sample/object", "You must first open and select a .DBF table to spell check"},
        {"comparable", "The table you selected to check named COMPARABLE is empty!"},
    };
    for (const Case &c : cases) {
        f.home.messages.clear();
        EXPECT_FALSE(libraries::spellall(f.home.session, QString::fromLatin1(c.table)).checked) << c.table;
        ASSERT_EQ(f.home.messages.shown().size(), 1u) << c.table;
        EXPECT_EQ(f.home.messages.shown()[0].text, c.text);
        EXPECT_EQ(f.home.messages.shown()[0].title, "CANNOT SPELL CHECK");
    }
    EXPECT_TRUE(f.package.handed.empty());
    EXPECT_TRUE(libraries::spellallset(f.home.session, "OBJECTSET").checked) << "an open table by its name";
}

TEST(SpellAll, ACorrectionOfARowAnotherWorkstationHoldsIsKeptForTheClosingMessage)
{
    Fixture f;
    addThree(f.home);
    objtest::PeerProcess peer(f.home.session.datafolder(), "sample", {"edit", "2"});
    ASSERT_EQ(peer.line(), "open");
    ASSERT_EQ(peer.line(), "ready");
    f.package.answers = {{"one", {true, "One"}}, {"two", {true, "Two"}}};
    const libraries::TableRun run = libraries::spellall(f.home.session);
    EXPECT_EQ(run.correctionsKept, 1);
    EXPECT_EQ(f.home.stored("object", "type", 1).toString(), "One");
    EXPECT_EQ(f.home.stored("object", "type", 2).toString(), "two") << "not written under the other's lock";
    EXPECT_TRUE(f.stamp(2).isNull()) << "its correction was not saved: not stamped";
    EXPECT_EQ(f.stamp(1), kNow);
    EXPECT_TRUE(f.shown().contains(
        "Some corrections could not be saved because another user is editing those objects."));
}

} // namespace

namespace {

TEST(SpellRoutines, TheDocumentTextsInARowEachAnnouncedAndTheEmptyOnesSkipped)
{
    Fixture f;
    auto &customer = f.home.session.area("customer");
    for (const char *field : {"biblio", "resources", "addendum1", "addendum2", "addendum3", "privacy", "limit",
                              "cover1", "cover2", "cover3"})
        customer.replace(field, QString());
    customer.replace({{"biblio", "Bibliografy"}, {"resources", "  "}, {"addendum3", "Profile text"},
                      {"cover3", "Cover thre"}, {"cover4", "not one of them"}, {"glossary", " Glosary "}});
    f.package.answers = {{"Bibliografy", {true, "Bibliography"}}, {"Cover thre", {false, "Cover three"}}};
    libraries::spellmaster1(f.home.session);
    EXPECT_EQ(f.package.texts(), (QStringList{"Bibliografy", "Profile text", "Cover thre"}));
    EXPECT_EQ(f.shown(), (QStringList{"Now Checking Bibliography Field", "Now Checking Profile Field",
                                      "Now Checking Cover Document 3 Field"}))
        << "an empty text is neither announced nor checked";
    EXPECT_EQ(f.home.stored("customer", "biblio").toString(), "Bibliography");
    EXPECT_EQ(f.home.stored("customer", "cover3").toString(), "Cover thre") << "cancelled: as it was";

    f.package.answers = {{"Glosary", {true, "Glossary"}}};
    libraries::spellglossary(f.home.session);
    EXPECT_EQ(f.home.stored("customer", "glossary").toString(), "Glossary");
}

TEST(SpellRoutines, SpellSingleChecksEveryTextOfTheObjectInTheLoopFormUntilACancel)
{
    const struct {
        const char *guards;
        QHash<QString, Answer> answers;
        QStringList handed;
        const char *guid, *descriptio, *flex8;
    } cases[] = {
        {"no skip list: the identifier is handed over too; a skipped save keeps the text",
         {{"Two bowls", {true, "Two bowls.", true}}, {"Lakquer", {true, "Lacquer"}}},
         {"{guid}", "Two bowls", "Lakquer"},
         "{guid}", "Two bowls", "Lacquer"},
        {"a cancel stops the run; what came before it stays written",
         {{"{guid}", {true, "{GUID}"}}, {"Two bowls", {false, {}}}},
         {"{guid}", "Two bowls"},
         "{GUID}", "Two bowls", "Lakquer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        Fixture f;
        f.home.addObject(1, {{"descriptio", "Two bowls"}, {"guid", "{guid}"}, {"flex8", "Lakquer"}});
        f.package.answers = c.answers;
        libraries::spellsingle(f.home.session);
        QStringList handed = f.package.texts();
        // Only the three texts matter here; their order is the table's.
        handed.erase(std::remove_if(handed.begin(), handed.end(),
                                    [&](const QString &t) { return !c.handed.contains(t); }),
                     handed.end());
        EXPECT_EQ(handed, c.handed);
        for (const spelltest::Handed &h : f.package.handed)
            EXPECT_TRUE(!h.showDone && h.loopForm);
        EXPECT_EQ(f.home.stored("object", "guid").toString(), c.guid);
        EXPECT_EQ(f.home.stored("object", "descriptio").toString(), c.descriptio);
        EXPECT_EQ(f.home.stored("object", "flex8").toString(), c.flex8);
        EXPECT_EQ(f.stamp(1), kNow) << "stamped after a cancel too";
        EXPECT_EQ(f.home.messages.shown().back().title, "Spell check complete on this object");
        EXPECT_EQ(f.home.messages.shown().back().text, "Spell Check Finished");
    }
}

TEST(SpellRoutines, TheFieldByFieldRunGoesThroughEveryObjectAndStampsEach)
{
    Fixture f;
    f.home.addObject(1, {{"type", "Bowl"}, {"image1c", "not a field of the order"}});
    f.home.addObject(2, {{"type", "Vase"}, {"condition", "Chiped"}});
    f.home.add("objectset", {{"serialno", 2}, {"desc", "a set line"}});
    f.home.goToObject(2);
    f.package.answers = {{"Chiped", {true, "Chipped"}}};
    libraries::spellallfields(f.home.session);
    EXPECT_EQ(f.package.texts(), (QStringList{"Bowl", "Chiped", "Vase"})) << "the whole-object order, fields only";
    EXPECT_EQ(f.home.stored("object", "condition", 2).toString(), "Chipped");
    EXPECT_EQ(f.stamp(1), kNow);
    EXPECT_EQ(f.stamp(2), kNow);
    const QStringList shown = f.shown();
    EXPECT_EQ(shown, (QStringList{"Starting spell check on object ID 1", "Starting spell check on object ID 2",
                                  "Spell Check Finished"}));
    EXPECT_EQ(f.home.messages.shown().back().title, "Spell Check Finished");
    EXPECT_EQ(f.home.session.area("object").value("id").toInt(), 2) << "the object it started on stays current";
}

TEST(SpellRoutines, TheSetLinesOfTheCurrentObjectOnlyWhenItIsASet)
{
    for (bool set : {false, true}) {
        SCOPED_TRACE(set ? "a set" : "not a set");
        Fixture f;
        f.home.addObject(1, {{"use_set", set}});
        f.home.add("objectset", {{"serialno", 1}, {"desc", " Sacuer "}});
        f.home.add("objectset", {{"serialno", 2}, {"desc", "Another object's"}});
        f.home.goToObject(1);
        f.package.answers = {{"Sacuer", {true, "Saucer"}}};
        libraries::spellobjectset(f.home.session);
        EXPECT_EQ(f.package.texts(), set ? QStringList{"Sacuer"} : QStringList{});
        EXPECT_EQ(f.home.stored("objectset", "desc", 1).toString().trimmed(), set ? "Saucer" : "Sacuer");
        EXPECT_EQ(f.shown().contains("Next checking Set Details for this object"), set);
    }
}

} // namespace
