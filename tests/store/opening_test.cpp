#include "datafolder.h"

#include "common/errors.h"
#include "common/tools.h"
#include "store/firstrun.h"
#include "store/opening.h"
#include "store/reindex.h"
#include "store/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace store;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::ScratchHome;

namespace {

class Opening : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.messages.clear();
        home.session.global = "sample";
    }
    ScratchHome home;
};

TEST_F(Opening, UseOpensEveryTableWithItsOrderAndTheLists)
{
    use(home.session, home.places);
    const QStringList aliases = home.session.aliases();
    for (const char *a : {"company", "database", "appraiserinfo", "expense", "expcat", "exptype", "time", "stdtext",
                          "login", "glossarylib", "glossarylibtype", "makerlib", "category", "scategory", "template",
                          "prospect", "biblio", "field_labels_parent", "field_labels_child", "quick", "c_props",
                          "preferences", "labels", "customer", "contacts", "glossary", "maker", "attach", "attachobj",
                          "comparable", "object", "objectset", "appraisalimages", "addendumimages", "valuetypes",
                          "mergecodes"})
        EXPECT_TRUE(aliases.contains(a)) << a;
    EXPECT_EQ(home.session.area("object").order(), "id");
    EXPECT_EQ(home.session.area("glossary").order(), "typtrm");
    EXPECT_EQ(home.session.area("valuetypes").count(), 9u);
    EXPECT_EQ(home.session.area("mergecodes").count(), 80u);
    auto &codes = home.session.area("mergecodes");
    codes.goBottom();
    EXPECT_EQ(codes.text("code"), "<executorrel>");
    EXPECT_EQ(codes.text("desc"), "Executor Relationship");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is sample");
    const auto &customer = home.session.area("customer").table().structure();
    EXPECT_EQ(customer.field(customer.indexOf("m_d_addr")).width, 60);
    // Exclusive: nobody else may open them while they are in use.
    EXPECT_THROW(Table::open(home.data("sample/object.dbf"), OpenMode::Shared), platform::dbf::LockError);
}

TEST_F(Opening, TheObjectOrderFollowsThePreferences)
{
    struct Case {
        bool useSort, useNumber;
        const char *objectOrder, *setOrder, *addendumOrder;
    };
    const Case cases[] = {{false, false, "id", "id", "obj_link"},
                          {false, true, "id_own", "own_idsn", "obj_link_o"},
                          {true, true, "sort_key", "own_idsn", "obj_link_o"},
                          {true, false, "sort_key", "id", "obj_link"}};
    for (const Case &c : cases) {
        {
            auto prefs = Table::open(home.data("sample/preferences.dbf"), OpenMode::Exclusive);
            prefs->setValues(1, {{prefs->fieldIndex("use_sort"), c.useSort}, {prefs->fieldIndex("use_number"), c.useNumber}});
        }
        use(home.session, home.places);
        EXPECT_EQ(home.session.area("object").order(), c.objectOrder);
        EXPECT_EQ(home.session.area("objectset").order(), c.setOrder);
        EXPECT_EQ(home.session.area("addendumimages").order(), c.addendumOrder);
        home.session.closeAll();
    }
}

TEST_F(Opening, NoaddComesFromTheCatalogueRowWhateverItsCase)
{
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->setValues(1, {{db->fieldIndex("database"), "sample"}, {db->fieldIndex("noadd"), true}});
    }
    use(home.session, home.places);
    EXPECT_TRUE(home.session.noadd);
    home.session.closeAll();
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->deleteRow(1);
    }
    use(home.session, home.places);
    EXPECT_FALSE(home.session.noadd) << "no catalogue row: objects may be added";
}

TEST_F(Opening, OnlyOneBackupReminderIsStarted)
{
    // The reminder is the backup tools', reached by its name.
    int armed = 0;
    common::registerTool("backuptimer", [&] {
        ++armed;
        home.session.gotimer = std::make_unique<QObject>();
    });
    use(home.session, home.places);
    ASSERT_TRUE(home.session.gotimer);
    QObject *first = home.session.gotimer.get();
    use(home.session, home.places);
    EXPECT_EQ(home.session.gotimer.get(), first);
    EXPECT_EQ(armed, 1);
    common::clearTools();
}

void corrupt(ScratchHome &home, const QString &relative)
{
    QFile f(home.data(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(200, 'x'));
}

// A column's displacement (bytes 12..15 of its subrecord) set to one that
// points far outside the record, as a damaged disk leaves it.
void damageDisplacement(ScratchHome &home, const QString &relative)
{
    QFile f(home.data(relative));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(32 + 12));
    f.write(QByteArray("\x00\x00\x00\x80", 4));
}

QString lastdb(ScratchHome &home)
{
    auto c = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
    return c->value(1, "lastdb").toString();
}

struct Recovery {
    const char *guards;
    std::function<void(ScratchHome &)> damage;
    QString global;       // the appraisal to open
    bool endsProgram;
    QStringList messages; // how each message begins, in order
    QString lastdbAfter;  // empty: not checked
};

TEST(OpeningRecovery, EveryPathGivesItsMessageAndOutcome)
{
    const QString problem = "Found a problem with the ";
    const QString oops = "Oops, cannot find the last appraisal you opened\nLoading sample appraisal.";
    const QString sharedFiles = "Found a problem with the shared files in Tavrell.";
    const QString checkData = "If you still cannot open Tavrell";
    const std::vector<Recovery> cases = {
        {"a missing appraisal folder loads the sample", [](ScratchHome &) {}, "gone", false, {oops}, {}},
        {"a folder without an object table is not an appraisal",
         [](ScratchHome &h) { QDir().mkpath(h.data("empty")); }, "empty", false, {oops}, {}},
        {"a damaged shared table ends the program", [](ScratchHome &h) { corrupt(h, "sharedfiles/category.dbf"); },
         "sample", true, {sharedFiles}, {}},
        {"a damaged shared quick table is a shared-files problem",
         [](ScratchHome &h) { corrupt(h, "sharedfiles/quick.dbf"); }, "sample", true, {sharedFiles}, {}},
        {"a damaged appraisal falls back to the sample",
         [](ScratchHome &h) {
             create(h.session, h.places, "broken");
             corrupt(h, "broken/object.dbf");
         },
         "broken", true, {problem + "broken appraisal", checkData}, "sample"},
        {"a damaged sample is restored", [](ScratchHome &h) { corrupt(h, "sample/glossary.dbf"); }, "sample", true,
         {problem + "Sample appraisal", "Sample appraisal has been restored", checkData}, "sample"},
        {"a column displacement far outside the record in the sample's objects is restored, not a crash",
         [](ScratchHome &h) { damageDisplacement(h, "sample/object.dbf"); }, "sample", true,
         {problem + "Sample appraisal", "Sample appraisal has been restored", checkData}, "sample"},
    };
    for (const Recovery &c : cases) {
        ScratchHome home;
        home.firstRun();
        c.damage(home);
        home.messages.clear();
        home.session.global = c.global;
        if (c.endsProgram)
            EXPECT_THROW(use(home.session, home.places), common::ShutdownRequested) << c.guards;
        else
            EXPECT_NO_THROW(use(home.session, home.places)) << c.guards;
        const QStringList shown = testsupport::texts(home.messages);
        ASSERT_EQ(shown.size(), c.messages.size()) << c.guards << ": " << shown.join(" | ").toStdString();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.messages[i])) << c.guards << ": " << shown[i].toStdString();
        if (!c.lastdbAfter.isEmpty()) {
            EXPECT_EQ(home.session.global, "sample") << c.guards;
            EXPECT_EQ(lastdb(home), c.lastdbAfter) << c.guards;
        }
        if (!c.endsProgram) {
            EXPECT_EQ(home.session.global, "sample") << c.guards;
            EXPECT_TRUE(home.session.isOpen("object")) << c.guards;
        }
        // The next start opens what the recovery chose, unless the shared files stay broken.
        home.session.closeAll();
        if (QString(c.guards).contains("shared"))
            continue;
        home.session.global = "sample";
        EXPECT_NO_THROW(use(home.session, home.places)) << c.guards << " (next start)";
    }
}

TEST_F(Opening, UsemultiOpensSharedSoTwoInstallationsWorkTogether)
{
    QFile::remove(home.data("sample/comparable.dbf"));
    QFile::remove(home.data("sample/comparable.fpt"));
    Session other;
    other.setDatafolder(home.session.datafolder());
    other.global = "sample";
    usemulti(home.session, home.places);
    EXPECT_NO_THROW(usemulti(other, home.places));
    EXPECT_FALSE(home.session.isOpen("comparable")) << "a folder without comparables opens without them";
    EXPECT_EQ(home.session.area("addendumimages").order(), "id");
    EXPECT_EQ(home.session.area("mergecodes").count(), 80u);
    EXPECT_FALSE(home.session.gotimer) << "multi-user opening starts no reminder";
    // A row one installation writes, the other reads at once.
    auto &mine = home.session.area("customer");
    mine.goTop();
    mine.replace("lastname", "Written");
    auto &theirs = other.area("customer");
    theirs.goTop();
    EXPECT_EQ(theirs.text("lastname"), "Written");
    other.closeAll();
}

std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files[f] = testsupport::readAll(f);
    }
    return files;
}

TEST_F(Opening, PackAndReindexKeepLiveRowsAndASecondOpeningChangesNoFile)
{
    use(home.session, home.places);
    auto &objects = home.session.area("object");
    const uint32_t before = objects.count();
    objects.goTop();
    const QString keptType = objects.text("type");
    objects.skip();
    objects.deleteRow();
    home.session.closeAll();

    reopen(home.session, home.places, true);
    const QStringList shown = testsupport::texts(home.messages);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], "Checking appraisal integrity......");
    EXPECT_EQ(shown[1], "Finished checking appraisal integrity......");
    auto &packed = home.session.area("object");
    EXPECT_EQ(packed.table().recordCount(), before - 1) << "the deleted object is gone from the file";
    packed.goTop();
    EXPECT_EQ(packed.text("type"), keptType);
    // Every tag of the schema is there and finds its rows.
    for (const auto &tag : schema::require("object").tags) {
        platform::dbf::Tag *t = packed.table().tag(tag.name);
        ASSERT_NE(t, nullptr) << tag.name;
        EXPECT_EQ(t->size(), size_t(before - 1)) << tag.name;
    }
    home.session.closeAll();

    const auto first = snapshot(home.session.datafolder());
    reopen(home.session, home.places, true);
    home.session.closeAll();
    const auto second = snapshot(home.session.datafolder());
    ASSERT_EQ(first.size(), second.size());
    for (const auto &[file, bytes] : first)
        EXPECT_TRUE(second.at(file) == bytes) << file.toStdString() << " changed on an opening with nothing to do";
}

TEST_F(Opening, ReindexReportsAMissingTableAndStillPacksTheOthers)
{
    create(home.session, home.places, "Jones");
    QFile::remove(home.data("Jones/maker.dbf"));
    QFile::remove(home.data("Jones/maker.fpt"));
    {
        auto g = Table::open(home.data("Jones/glossary.dbf"), OpenMode::Exclusive);
        g->append({{"term", "Gone"}});
        g->deleteRow(g->recordCount());
    }
    home.session.global = "Jones";
    reindexcurrentappraisal(home.session);
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "IMPORTANT Jones Appraisal is Missing Files");
    EXPECT_EQ(home.messages.shown()[0].text,
              "Some files were missing from the Jones appraisal. Will now open the sample appraisal.  Use Utilities - "
              "Restore Other Appraisal to restore a previous backup of this appraisal");
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_FALSE(Table::open(home.data("Jones/glossary.dbf"), OpenMode::Exclusive)->needsPack());
}

TEST_F(Opening, ReindexSkipsCatalogueRowsWithoutAFolder)
{
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", "Vanished"}});
    }
    EXPECT_NO_THROW(reindex(home.session));
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].text, "All appraisals re-indexed");
}

TEST_F(Opening, ReindexReachesNoFolderOutsideTheDataFolder)
{
    // A catalogue name ".." would name the folder above the data folder.
    const QString above = QDir::cleanPath(home.data("..")) + "/object.dbf";
    {
        auto outside = Table::create(above, {platform::dbf::FieldDef::character("type", 10)});
        outside->append({{"type", "kept"}});
        outside->deleteRow(1);
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", ".."}});
    }
    reindex(home.session);
    EXPECT_TRUE(Table::open(above, OpenMode::ReadOnly)->isDeleted(1)) << "the table outside was not packed";
}

} // namespace
