// The research database build over a data folder made for it: which
// appraisals and rows are gathered, the keys, captions and valuation names
// every row takes from its own folder, the links of objects to their
// comparables and set lines, the order, and the status texts. Also the copy
// of a research object into an appraisal.

#include "appraisals.h"

#include "research/building.h"
#include "research/copying.h"
#include "research/researchrows.h"
#include "research/wordsearch.h"
#include "store/rows.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <set>

using namespace research;
using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

using Row = std::vector<std::pair<std::string, Value>>;

class BuildHome : public testsupport::CatalogueHome {
public:
    // Rows appended to one table of an appraisal folder; `deleted` of them marked deleted.
    void fill(const QString &appraisal, const char *table, const std::vector<Row> &rows, std::set<size_t> deleted = {})
    {
        home.session.closeAll();
        auto t = Table::open(home.data(appraisal + '/' + table + ".dbf"), OpenMode::Exclusive);
        for (size_t i = 0; i < rows.size(); ++i) {
            const uint32_t r = t->append(rows[i]);
            if (deleted.count(i))
                t->deleteRow(r);
        }
    }
    void setOne(const QString &appraisal, const char *table, const Row &values)
    {
        home.session.closeAll();
        auto t = Table::open(home.data(appraisal + '/' + table + ".dbf"), OpenMode::Exclusive);
        if (t->recordCount() == 0)
            t->appendBlank();
        for (const auto &[f, v] : values)
            t->setValue(1, f, v);
    }
    // Sets the research flag of catalogue rows by name (all others off), adds
    // rows for names that have none, and marks `gone` deleted.
    void catalogue(const QStringList &included, const QStringList &extra = {}, const QStringList &gone = {})
    {
        home.session.closeAll();
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (const QString &name : extra + gone)
            db->append({{"database", name}, {"show", true}});
        for (uint32_t r = 1; r <= db->recordCount(); ++r) {
            const QString name = db->value(r, "database").toString().trimmed();
            db->setValue(r, "include", included.contains(name, Qt::CaseInsensitive) || gone.contains(name));
            if (gone.contains(name))
                db->deleteRow(r);
        }
    }
    BuildOutcome build()
    {
        home.session.closeAll();
        home.messages.clear();
        return buildResearch(home.session);
    }
    Cursor &objects() { return home.session.area(kObjectArchive); }
    // The objects as "app_id/id" in the research order.
    QStringList listed()
    {
        QStringList out;
        Cursor &o = objects();
        const uint32_t at = o.atRow() ? o.recno() : 0;
        for (o.goTop(); !o.eof(); o.skip())
            out << o.text("app_id").trimmed() + '/' + QString::number(o.value("id").toInt());
        if (at)
            o.go(at);
        return out;
    }
    bool goTo(const QString &app, int64_t serial)
    {
        return objects().locate([&](Cursor &c) {
            return c.text("app_id").trimmed() == app && c.value("serialno").toInt() == serial;
        });
    }
    QStringList names(const char *alias, const std::vector<uint32_t> &rows, const char *field)
    {
        QStringList out;
        for (uint32_t r : rows)
            out << home.session.area(alias).table().value(r, field).toString().trimmed();
        return out;
    }
};

Row object(int id, int serial, const char *type, const QString &app = {})
{
    return {{"id", id}, {"serialno", serial}, {"type", type}, {"app_id", app}, {"guid", ""}};
}

TEST(ResearchBuild, GathersEachIncludedAppraisalFromItsOwnFolder)
{
    BuildHome h;
    for (const char *name : {"Smith", "Smith1", "Sample2", "alpha", "Notin", "Empty", "Gone"})
        h.addAppraisal(name);
    h.fill("sample", "object", {object(1, 1, "Sample chair", "sample")});
    h.fill("Smith", "object",
           {object(1, 123, "Smith table", "Smith"), object(2, 5, "Deleted one", "Smith"),
            object(3, 7, "Stale one", "Old")},
           {1});
    h.fill("Smith1", "object", {object(1, 23, "Smith1 lamp", "Smith1")});
    h.fill("Sample2", "object", {object(4, 4, "Sample2 vase", "Sample2")});
    h.fill("alpha", "object", {object(9, 9, "Alpha rug", "alpha")});
    h.fill("Notin", "object", {object(1, 1, "Not included", "Notin")});
    h.fill("Gone", "object", {object(1, 1, "Catalogue row deleted", "Gone")});
    h.fill("Smith", "comparable",
           {{{"serialno", 123}, {"name", "Smith comp"}}, {{"serialno", 123}, {"name", "Deleted comp"}},
            {{"serialno", 7}, {"name", "Stale comp"}}},
           {1});
    h.fill("Smith1", "comparable", {{{"serialno", 23}, {"name", "Smith1 comp"}}});
    h.fill("Empty", "comparable", {{{"serialno", 3}, {"name", "Orphan comp"}}});
    h.fill("Smith", "objectset",
           {{{"serialno", 123}, {"desc", "Smith cup"}, {"quantity", 2}, {"priceeach", Decimal::currency(50000)}},
            {{"serialno", 123}, {"desc", "Deleted cup"}, {"quantity", 9}}},
           {1});
    h.fill("Smith1", "objectset",
           {{{"serialno", 23}, {"desc", "Smith1 saucer"}, {"quantity", 3}, {"priceeach", Decimal::currency(10000)}}});
    h.setOne("Smith", "labels", {{"type", "  Kind  "}, {"flex1", "Period"}});
    h.setOne("Smith", "preferences", {{"appr_type", "Fair Market Value"}, {"val1", "Insurance"}});
    h.catalogue({"sample", "Smith", "Smith1", "Sample2", "alpha", "Empty"}, {}, {"Gone"});

    const BuildOutcome out = h.build();
    EXPECT_EQ(out.appraisals, 5);
    // By name without regard to case, then by object number; never the sample,
    // nothing not included, nothing deleted.
    EXPECT_EQ(h.listed(), (QStringList{"alpha/9", "Sample2/4", "Smith/1", "Smith/3", "Smith1/1"}));
    EXPECT_EQ(h.home.session.var("_noofobjects").toLongLong(), 5);

    // Two objects share the key "Smith123"; each has only its own rows.
    ASSERT_TRUE(h.goTo("Smith", 123));
    EXPECT_EQ(h.objects().text("cappserial").trimmed(), "Smith123");
    EXPECT_EQ(h.names(kCompArchive, comparablesOf(h.home.session), "name"), QStringList{"Smith comp"});
    EXPECT_EQ(h.names(kSetArchive, setLinesOf(h.home.session), "desc"), QStringList{"Smith cup"});
    EXPECT_EQ(setTotals(h.home.session).value, Decimal::currency(100000));
    EXPECT_EQ(h.objects().text("nlabtype"), "Kind") << "trimmed";
    EXPECT_EQ(h.objects().text("nlabflex1"), "Period");
    EXPECT_EQ(h.objects().text("nlabmaker"), "Maker") << "an empty caption gives the default";
    EXPECT_EQ(h.objects().text("nlabscat"), "SubCategory");
    EXPECT_EQ(h.objects().text("nvalue1").trimmed(), "Fair Market Value");
    EXPECT_EQ(h.objects().text("nvalue2").trimmed(), "Insurance");
    ASSERT_TRUE(h.goTo("Smith1", 23));
    EXPECT_EQ(h.objects().text("cappserial").trimmed(), "Smith123");
    EXPECT_EQ(h.names(kCompArchive, comparablesOf(h.home.session), "name"), QStringList{"Smith1 comp"});
    EXPECT_EQ(h.names(kSetArchive, setLinesOf(h.home.session), "desc"), QStringList{"Smith1 saucer"});
    EXPECT_EQ(h.objects().text("nlabtype"), "Type");

    // A stale app_id: the object belongs to the folder it was read from.
    ASSERT_TRUE(h.goTo("Smith", 7));
    EXPECT_EQ(h.objects().text("cappserial").trimmed(), "Smith7");
    EXPECT_EQ(h.objects().text("nlabtype"), "Kind");
    EXPECT_EQ(h.names(kCompArchive, comparablesOf(h.home.session), "name"), QStringList{"Stale comp"});

    // Comparables of an appraisal without objects keep their appraisal.
    Cursor &comps = h.home.session.area(kCompArchive);
    ASSERT_TRUE(comps.locate([](Cursor &c) { return c.text("name").trimmed() == "Orphan comp"; }));
    EXPECT_EQ(comps.text("app_id").trimmed(), "Empty");
    EXPECT_EQ(comps.text("cappserial").trimmed(), "Empty3");
    EXPECT_EQ(out.comparables, 4u);
    EXPECT_EQ(out.setLines, 2u);
}

TEST(ResearchBuild, StatusCountsEveryRowOnceAndRepeatsAfterTheSample)
{
    BuildHome h;
    for (const char *name : {"Apple", "Zed"})
        h.addAppraisal(name);
    // "reports" is a folder of the data tree: refused, but handled and counted.
    h.catalogue({"Apple", "Zed", "sample", "reports"}, {"reports"});
    h.build();
    QStringList objectPass;
    for (const common::Message &m : h.home.messages.shown())
        if (m.text.startsWith("Object research database being created"))
            objectPass << m.text.mid(int(strlen("Object research database being created...... ")));
    EXPECT_EQ(objectPass, (QStringList{"1 of 3 complete", "2 of 3 complete", "2 of 3 complete", "3 of 3 complete"}))
        << "Apple, reports, sample, Zed";
    const QStringList shown = h.shown();
    EXPECT_TRUE(shown.contains("Finished creating object database research for 3 apprasials"));
    EXPECT_TRUE(shown.contains("Finished creating Set Details research database for 3 apprasials"));
    ASSERT_FALSE(h.home.messages.shown().empty());
    const common::Message &last = h.home.messages.shown().back();
    EXPECT_EQ(last.title, "Finished creating research database");
    EXPECT_EQ(last.text, "Processed research database in 0 seconds.  Click OK to continue.");
    EXPECT_EQ(last.timeoutMs, 4000);
}

TEST(ResearchBuild, NothingIncludedGivesEmptyTables)
{
    BuildHome h;
    h.catalogue({});
    const BuildOutcome out = h.build();
    EXPECT_EQ(out.objects + out.comparables + out.setLines, 0u);
    EXPECT_TRUE(h.shown().contains("Finished creating comparables research database for 0 apprasials"));
    EXPECT_EQ(h.home.session.var("_noofobjects").toLongLong(), 0);
    EXPECT_EQ(compcount(h.home.session), 0);
}

TEST(ResearchRows, HistoryListsTheObjectsOfOneIdentifierAndAnEmptyOneAlone)
{
    BuildHome h;
    for (const char *name : {"Ann", "Bob", "Cy"})
        h.addAppraisal(name);
    const char *guid = "{11111111-2222-3333-4444-555555555555}";
    h.fill("Ann", "object", {{{"id", 1}, {"serialno", 1}, {"guid", guid}}, {{"id", 2}, {"serialno", 2}}});
    h.fill("Bob", "object", {{{"id", 1}, {"serialno", 1}, {"guid", guid}}, {{"id", 2}, {"serialno", 2}}});
    h.fill("Cy", "object", {{{"id", 5}, {"serialno", 5}, {"guid", guid}}});
    h.catalogue({"Ann", "Bob", "Cy"});
    h.build();
    store::Rows &rows = store::rows(h.home.session);
    ASSERT_TRUE(h.goTo("Cy", 5));
    showHistory(rows);
    EXPECT_EQ(h.listed(), (QStringList{"Ann/1", "Bob/1", "Cy/5"}));
    EXPECT_EQ(h.objects().text("app_id").trimmed(), "Ann") << "the first by name is current";
    rows.skip(QString::fromLatin1(kObjectArchive));
    endHistory(rows);
    EXPECT_EQ(h.objects().text("app_id").trimmed(), "Bob") << "the chosen one stays current";
    EXPECT_EQ(h.listed().size(), 5);
    ASSERT_TRUE(h.goTo("Bob", 2));
    showHistory(rows);
    EXPECT_EQ(h.listed(), QStringList{"Bob/2"}) << "no identifier: the object alone";
    endHistory(rows);
    store::forgetRows(h.home.session);
}

TEST(ResearchRows, NavigationStaysAtEitherEndAndSaysSo)
{
    BuildHome h;
    h.addAppraisal("Ann");
    h.fill("Ann", "object", {{{"id", 1}, {"serialno", 1}}, {{"id", 2}, {"serialno", 2}}});
    h.catalogue({"Ann"});
    h.build();
    store::Rows &rows = store::rows(h.home.session);
    h.home.messages.clear();
    moveObject(rows, Move::Previous);
    EXPECT_EQ(h.objects().value("id").toInt(), 1);
    moveObject(rows, Move::Last);
    moveObject(rows, Move::Next);
    EXPECT_EQ(h.objects().value("id").toInt(), 2);
    EXPECT_EQ(h.shown(), (QStringList{"You are on the first object", "You are on the last object..."}));
    EXPECT_EQ(h.home.messages.shown().front().timeoutMs, 2000);
    store::forgetRows(h.home.session);
}

class CopyHome : public BuildHome {
public:
    CopyHome()
    {
        for (const char *name : {"Source", "Target", "Closed"})
            addAppraisal(name);
        fill("Source", "object",
             {{{"id", 1},
               {"serialno", 40},
               {"id_own", "S-1"},
               {"guid", "{AAAAAAAA-0000-0000-0000-000000000000}"},
               {"descriptio", "Set of six chairs"},
               {"quantity", 6},
               {"use_set", true},
               {"useweight", true},
               {"image1", "/pictures/chair.jpg"}}});
        fill("Source", "objectset", {{{"serialno", 40}, {"desc", "Chair"}}});
        catalogue({"Source"});
        home.session.closeAll();
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (uint32_t r = 1; r <= db->recordCount(); ++r)
            if (db->value(r, "database").toString().trimmed() == "Closed")
                db->setValue(r, "noadd", true);
    }
    std::shared_ptr<Table> target(const char *name = "Target")
    {
        return Table::open(home.data(QString::fromLatin1(name) + "/object.dbf"), OpenMode::ReadOnly);
    }
};

TEST(CopyToAppraisal, NewNumbersAboveEveryRowAndOnlyTheObject)
{
    CopyHome h;
    h.build();
    h.objects().goTop();
    // A typed change goes with the copy.
    h.objects().replace("descriptio", "Set of six chairs, changed");
    const CopyResult first = copyToAppraisal(h.home.session, "Target");
    EXPECT_TRUE(first.copied);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.serialno, 1);
    EXPECT_EQ(h.shown().back(), "Object copied to Target Appraisal");
    EXPECT_EQ(h.home.messages.shown().back().timeoutMs, 1500);
    const CopyResult second = copyToAppraisal(h.home.session, "  Target ");
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.serialno, 2);
    auto t = h.target();
    ASSERT_EQ(t->recordCount(), 2u);
    for (uint32_t r = 1; r <= 2; ++r) {
        EXPECT_EQ(t->value(r, "id_own").toString().trimmed(), "S-1");
        EXPECT_EQ(t->value(r, "guid").toString().trimmed(), "{AAAAAAAA-0000-0000-0000-000000000000}");
        EXPECT_EQ(t->value(r, "app_id").toString().trimmed(), "Target");
        EXPECT_EQ(t->value(r, "quantity").toInt(), 0);
        EXPECT_FALSE(t->value(r, "use_set").toBool());
        EXPECT_FALSE(t->value(r, "useweight").toBool());
        EXPECT_EQ(t->value(r, "descriptio").toString(), "Set of six chairs, changed");
        EXPECT_EQ(t->value(r, "image1").toString(), "/pictures/chair.jpg") << "the same picture file";
    }
    EXPECT_EQ(t->value(2, "cappserial").toString().trimmed(), "Target2");
    auto sets = Table::open(h.home.data("Target/objectset.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(sets->recordCount(), 0u) << "no set lines go with it";
    t->close();

    // Above a deleted highest object: its numbers are not given again.
    {
        auto w = Table::open(h.home.data("Target/object.dbf"), OpenMode::Exclusive);
        w->setValue(2, "id", 9);
        w->setValue(2, "serialno", 30);
        w->deleteRow(2);
    }
    const CopyResult third = copyToAppraisal(h.home.session, "Target");
    EXPECT_EQ(third.id, 10);
    EXPECT_EQ(third.serialno, 31);
}

TEST(CopyToAppraisal, RefusedWhereAddingIsClosedOrTheNameCannotBeAFolder)
{
    CopyHome h;
    h.build();
    h.objects().goTop();
    EXPECT_FALSE(copyToAppraisal(h.home.session, "Closed").copied);
    EXPECT_EQ(h.home.messages.shown().back().title, "Adding Objects Not Allowed");
    EXPECT_EQ(h.shown().back(),
              "This appraisal is set to not allow adding of objects.  Check with your administrator.");
    EXPECT_EQ(h.target("Closed")->recordCount(), 0u);
    for (const char *name : {"", "..", "sharedfiles", "../Target"})
        EXPECT_THROW(copyToAppraisal(h.home.session, name), common::Error) << name;
    EXPECT_THROW(copyToAppraisal(h.home.session, "Missing"), common::Error);
    EXPECT_EQ(h.target()->recordCount(), 0u);
}

TEST(CopyToAppraisal, TwoProgramsCopyingAtOnceGetDifferentNumbers)
{
    CopyHome h;
    h.home.session.closeAll();
    constexpr int kEach = 60;
    QProcess first, second;
    for (QProcess *p : {&first, &second}) {
        p->setProgram(QStringLiteral(TV_RESEARCH_PEER));
        p->setArguments({h.home.session.datafolder(), QStringLiteral("copy"), QStringLiteral("Target"),
                         QString::number(kEach)});
    }
    first.start();
    second.start();
    for (QProcess *p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    auto t = h.target();
    std::set<int64_t> ids, serials;
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        ids.insert(t->value(r, "id").toInt());
        serials.insert(t->value(r, "serialno").toInt());
    }
    EXPECT_EQ(t->recordCount(), uint32_t(2 * kEach));
    EXPECT_EQ(ids.size(), size_t(2 * kEach));
    EXPECT_EQ(serials.size(), size_t(2 * kEach));
}

} // namespace

namespace {

TEST(ResearchWordSearch, FindsTheTextInTheSearchedFieldsWithoutRegardToCaseByAppraisal)
{
    BuildHome h;
    for (const char *name : {"Zed", "Ann"})
        h.addAppraisal(name);
    auto with = [](int id, const char *app, const char *field, const char *text) {
        Row r = object(id, id, "Thing", app);
        r.push_back({field, text});
        return r;
    };
    h.fill("Zed", "object", {with(1, "Zed", "descriptio", "A Silver teapot"), with(2, "Zed", "origin", "silver mine")});
    h.fill("Ann", "object",
           {with(1, "Ann", "flex8", "sterling SILVER"), with(2, "Ann", "measure", "12 in."),
            with(3, "Ann", "provenance", "bought in Silverton")});
    h.catalogue({"Zed", "Ann"});
    h.build();
    auto found = [&](const QString &typed) {
        QStringList out;
        Cursor &o = h.objects();
        for (uint32_t r : wordSearch(o, typed))
            out << o.table().value(r, "app_id").toString().trimmed() + '/' + o.table().value(r, "id").toString().trimmed();
        return out;
    };
    const struct {
        const char *typed;
        QStringList expected;
        const char *guards;
    } cases[] = {
        {"  silver ", {"Ann/1", "Ann/3", "Zed/1"}, "trimmed, any case, by appraisal; origin is not searched"},
        {"mine", {}, "a word only in origin finds nothing"},
        {"", {}, "an empty text finds nothing"},
        {"   ", {}, "nor one of blanks"},
        {"12 IN.", {"Ann/2"}, "a phrase"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.typed), c.expected) << c.guards;
}

} // namespace
