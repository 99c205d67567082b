// The step pattern: a column only where none of its name exists, a starting
// value only into a column just added, a table only where its file is
// missing, the catalogue walk, and a failed step reported as not finished.

#include "upgradehome.h"

#include "common/errors.h"
#include "platform/dbf/table.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "upgrades/pattern.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace upgrades;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using upgradetest::UpgradeHome;

namespace {

// A table of three rows, the second marked deleted, with `note` C 10 holding "kept".
QString threeRows(UpgradeHome &h, const QString &name)
{
    const QString path = h.home.path(name + ".dbf");
    auto t = Table::create(path, {FieldDef::character("note", 10)});
    for (int i = 0; i < 3; ++i)
        t->append({{"note", "kept"}});
    t->deleteRow(2);
    return path;
}

TEST(StepPattern, AColumnAndItsStartingValueComeOnlyOnce)
{
    struct Case {
        const char *what;
        FieldDef field;
        StartRows rows;
        bool deletedSeen;
        bool added;
        std::vector<QString> values; // rows 1 to 3 afterwards
    };
    const Case cases[] = {
        {"a new column, first row", FieldDef::character("flag", 5), StartRows::FirstRow, false, true,
         {"yes", "", ""}},
        {"a new column, every live row", FieldDef::character("flag", 5), StartRows::EveryRow, false, true,
         {"yes", "", "yes"}},
        {"at start-up the deleted row too", FieldDef::character("flag", 5), StartRows::EveryRow, true, true,
         {"yes", "yes", "yes"}},
        {"a column of that name, another type: left alone", FieldDef::logical("note"), StartRows::EveryRow, true,
         false, {"kept", "kept", "kept"}},
        {"names compared without case", FieldDef::character("NOTE", 30), StartRows::FirstRow, false, false,
         {"kept", "kept", "kept"}},
    };
    UpgradeHome h;
    int n = 0;
    for (const Case &c : cases) {
        const QString name = "rows" + QString::number(++n);
        const QString path = threeRows(h, name);
        StepContext context(h.home.session, h.home.places, Scope::Catalogue);
        context.seesDeletedRows = c.deletedSeen;
        Table *t = openForStep(context, h.home.path(), name);
        const std::string column = c.added ? c.field.name : "note";
        EXPECT_EQ(addColumn(context, *t, c.field, QString(c.added ? "yes" : "no"), c.rows), c.added) << c.what;
        h.home.session.closeAll();
        auto back = Table::open(path, OpenMode::ReadOnly);
        for (uint32_t r = 1; r <= 3; ++r)
            EXPECT_EQ(back->value(r, column).toString().trimmed(), c.values[r - 1]) << c.what << " row " << r;
        EXPECT_EQ(back->structure().count(), c.added ? 2 : 1) << c.what;
    }
}

TEST(StepPattern, ATableIsMadeOnlyWhereItsFileIsMissing)
{
    UpgradeHome h;
    const QString folder = h.home.path();
    EXPECT_TRUE(createTable(folder, "extra", {FieldDef::character("a", 4)}));
    {
        auto t = Table::open(folder + "/extra.dbf", OpenMode::Exclusive);
        t->append({{"a", "row"}});
    }
    EXPECT_FALSE(createTable(folder, "EXTRA", {FieldDef::character("b", 4)}));
    auto t = Table::open(folder + "/extra.dbf", OpenMode::ReadOnly);
    EXPECT_EQ(t->recordCount(), 1u) << "the user's rows stay";
    EXPECT_GE(t->structure().indexOf("a"), 0);
    EXPECT_EQ(openForStep(*std::make_unique<StepContext>(h.home.session, h.home.places, Scope::None), folder, "nosuch",
                          true),
              nullptr);
}

TEST(StepPattern, TheCatalogueWalkPassesOverWhatIsNoAppraisal)
{
    UpgradeHome h;
    for (const char *folder : {"Smith", "Empty", "Old"})
        QDir().mkpath(h.data(folder));
    for (const char *folder : {"Smith", "Old"})
        QFile::copy(h.data("sample/object.dbf"), h.data(folder) + "/object.dbf");
    {
        auto db = Table::open(h.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (const char *name : {"Smith", "Gone", "Empty", "..", "sharedfiles", "", "Old"})
            db->append({{"database", name}, {"show", true}});
        db->deleteRow(db->recordCount()); // "Old"
    }
    struct Case {
        const char *what;
        Scope scope;
        bool deletedSeen;
        QStringList folders;
    };
    const Case cases[] = {
        {"from the menu", Scope::Catalogue, false, {"sample", "Smith"}},
        {"at start-up the deleted row too", Scope::Catalogue, true, {"sample", "Smith", "Old"}},
        {"the current appraisal", Scope::CurrentAppraisal, true, {"sample"}},
        {"no appraisal folder", Scope::None, true, {}},
    };
    for (const Case &c : cases) {
        StepContext context(h.home.session, h.home.places, c.scope);
        context.seesDeletedRows = c.deletedSeen;
        QStringList seen;
        context.forEachAppraisal([&](const QString &folder) { seen << QDir(folder).dirName(); });
        EXPECT_EQ(seen, c.folders) << c.what;
        EXPECT_FALSE(context.failed()) << c.what;
    }
    EXPECT_TRUE(h.shown().isEmpty()) << "passed over without a message";
}

TEST(StepPattern, AFailedActionLeavesTheMarkerUnmadeAndTheStepNotFinished)
{
    UpgradeHome h;
    bool markerMade = false;
    registerStep("upto411", [&](StepContext &context) {
        EXPECT_TRUE(context.attempt("first table", [] {}));
        EXPECT_FALSE(context.attempt("second table", [] { throw common::Error("locked"); }));
        context.attempt("third table", [] {}); // the step goes on after a failure
        context.markLast("marker", [&] { markerMade = true; });
    });
    StepContext context(h.home.session, h.home.places, Scope::Catalogue);
    EXPECT_FALSE(runModule("upto411", context));
    EXPECT_FALSE(markerMade);
    EXPECT_EQ(h.failures, QStringList{"second table"});
    EXPECT_EQ(h.shown(), QStringList{"Upgrade to 4.1.1 did not finish...."});
    EXPECT_EQ(h.home.messages.shown().back().timeoutMs, 1000);
    EXPECT_TRUE(h.home.session.aliases().isEmpty());

    h.home.messages.clear();
    registerStep("upto411", [&](StepContext &context) { context.markLast("marker", [&] { markerMade = true; }); });
    StepContext again(h.home.session, h.home.places, Scope::Catalogue);
    EXPECT_TRUE(runModule("upto411", again));
    EXPECT_TRUE(markerMade);
    EXPECT_EQ(h.shown(), QStringList{"Upgrade to 4.1.1 finished...."});
}

TEST(StepPattern, AStepThatThrowsIsReportedAndNotFinished)
{
    UpgradeHome h;
    registerStep("upto600-2", [&](StepContext &context) {
        openForStep(context, context.templateFolder(), "object");
        throw common::Error("the structure change failed");
    });
    StepContext context(h.home.session, h.home.places, Scope::Catalogue);
    EXPECT_FALSE(runModule("upto600-2", context));
    EXPECT_EQ(h.failures, QStringList{"upto600-2"});
    EXPECT_EQ(h.shown(), QStringList{"Upgrade to 6.0.0 part 2 did not finish...."});
    EXPECT_TRUE(h.home.session.aliases().isEmpty()) << "the step's tables are closed";
    EXPECT_THROW(registerStep("upto999", [](StepContext &) {}), common::Error);
}

} // namespace
