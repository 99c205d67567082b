// The move of a data folder from the older machine-wide location: what is
// copied, what stays behind and is named, the multi-user switch, and when
// start-up does it at all.

#include "datafolder.h"

#include "platform/dbf/table.h"
#include "store/location.h"
#include "upgrades/migration.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

// A data folder laid down as usual, then put where older installations kept it.
class OldFolder {
public:
    OldFolder()
    {
        home.firstRun();
        home.session.closeAll();
        const QString made = QDir::cleanPath(home.session.datafolder());
        old = home.path("ProgramData/Tavrell Software Group/appraiser");
        QDir().mkpath(QFileInfo(old).absolutePath());
        EXPECT_TRUE(QDir().rename(made, old));
        home.places.oldDataFolder = old;
        home.messages.clear();

        appraisal("Estate", true);
        appraisal("Both", false);
        appraisal("Stray", false);
        auto db = Table::open(old + "/sharedfiles/database.dbf", OpenMode::Exclusive);
        for (const char *name : {"Estate", "Both", "..\\x", "Gone"})
            db->append({{"database", name}, {"show", true}});
    }

    // An appraisal folder of the old data folder, with a quick backup when asked.
    void appraisal(const QString &name, bool backup)
    {
        QDir().mkpath(old + '/' + name);
        for (const char *ext : {".dbf", ".fpt"})
            QFile::copy(old + "/sample/object" + ext, old + '/' + name + "/object" + ext);
        if (backup) {
            const QString b = old + '/' + name + "/backup/Backup Created 20240305-00600";
            QDir().mkpath(b);
            QFile::copy(old + "/sample/object.dbf", b + "/object.dbf");
        }
    }

    QString data(const QString &relative) const { return home.data(relative); }

    testsupport::ScratchHome home;
    QString old;
};

class Migration : public ::testing::Test, public OldFolder {};

TEST_F(Migration, CopiesTheCataloguedAppraisalsAndNamesThoseLeftBehind)
{
    // The new data folder already has a folder of one of the names.
    QDir().mkpath(data("Both"));
    QFile mine(data("Both/mine.txt"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("the new folder's own");
    mine.close();

    ASSERT_TRUE(upgrades::needsMigration(home.session, home.places));
    upgrades::migrateOldDataFolder(home.session, home.places);

    EXPECT_TRUE(QFile::exists(data("Estate/object.dbf")));
    EXPECT_TRUE(QFile::exists(data("Estate/backup/Backup Created 20240305-00600/object.dbf")))
        << "quick backups travel with their appraisal";
    EXPECT_EQ(QDir(data("Both")).entryList(QDir::Files), QStringList{"mine.txt"}) << "the new folder keeps its files";
    EXPECT_TRUE(QDir(data("Gone")).exists()) << "a catalogue row without a folder gets an empty one";
    EXPECT_FALSE(QFile::exists(data("Stray"))) << "a folder no row names is not copied";
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(data("../x")))) << "a stored name never reaches another folder";
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(data("..x"))));
    for (const char *folder : {"sharedfiles/company.dbf", "default/company.dbf", "viewerprogs", "viewer", "transfer",
                               "sample/object.dbf"})
        EXPECT_TRUE(QFile::exists(data(folder))) << folder;

    EXPECT_FALSE(QFile::exists(old)) << "the old folder is moved aside";
    EXPECT_TRUE(QFile::exists(home.path("ProgramData/Tavrell Software Group/appraiserold/Stray/object.dbf")));

    EXPECT_EQ(testsupport::texts(home.messages).mid(0, 3),
              QStringList({"Updating SAMPLE Appraisal........", "Updating Estate Appraisal........",
                           "Updating Gone Appraisal........"}));
    const common::Message &done = home.messages.shown().back();
    EXPECT_EQ(done.title, "Upgrade to 4.0.7 Complete");
    EXPECT_TRUE(done.text.startsWith("Your appraisals are now stored in a folder named Tavrell Software Inc inside the "
                                     "Documents or My Documents folder.  If you have automatic backup, be sure to add "
                                     "this folder to your backup."));
    for (const char *left : {"Both (a folder of that name", "..\\x (its name cannot", "Stray (not in the old list"})
        EXPECT_TRUE(done.text.contains(left)) << left << "\n" << done.text.toStdString();
    EXPECT_FALSE(done.text.contains("Estate ("));

    EXPECT_FALSE(upgrades::needsMigration(home.session, home.places)) << "it does not run twice";
}

TEST_F(Migration, TheTemplatesMultiUserSwitchIsKeptOrAddedSwitchedOff)
{
    struct Case {
        const char *what;
        bool hasColumn;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"kept on", true, true, true},
        {"kept off", true, false, false},
        {"absent gives false", false, false, false},
    };
    for (const Case &c : cases) {
        const QString templates = home.path("ProgramData/Tavrell Software Group/appraiser/default/company.dbf");
        {
            auto company = Table::open(templates, OpenMode::Exclusive);
            if (!c.hasColumn)
                company->dropColumn("multi");
            else
                company->setValue(1, "multi", c.before);
        }
        upgrades::upto407(home.session, home.places);
        auto company = Table::open(data("default/company.dbf"), OpenMode::ReadOnly);
        ASSERT_GE(company->structure().indexOf("multi"), 0) << c.what;
        EXPECT_EQ(company->value(1, "multi").toBool(), c.after) << c.what;
        // Back where it was for the next case.
        company.reset();
        QDir(QDir::cleanPath(data(""))).removeRecursively();
        ASSERT_TRUE(QDir().rename(home.path("ProgramData/Tavrell Software Group/appraiserold"), old));
    }
}

TEST(Migrations, StartUpMovesNothingWhereItHasNoReasonTo)
{
    struct Case {
        const char *what;
        std::function<void(OldFolder &)> arrange;
    };
    const Case cases[] = {
        {"a network configuration table", [](OldFolder &m) {
             QDir().mkpath(QFileInfo(m.home.places.networkConfig).absolutePath());
             Table::create(m.home.places.networkConfig, {platform::dbf::FieldDef::memo("location")});
         }},
        {"the data folder has its templates", [](OldFolder &m) {
             QDir().mkpath(m.data("default"));
             QFile::copy(m.old + "/default/company.dbf", m.data("default/company.dbf"));
         }},
        {"no old templates", [](OldFolder &m) { QFile::remove(m.old + "/default/company.dbf"); }},
        {"no old location", [](OldFolder &m) { m.home.places.oldDataFolder.clear(); }},
    };
    for (const Case &c : cases) {
        OldFolder m;
        c.arrange(m);
        EXPECT_FALSE(upgrades::needsMigration(m.home.session, m.home.places)) << c.what;
        upgrades::migrateOldDataFolder(m.home.session, m.home.places);
        EXPECT_TRUE(m.home.messages.shown().empty()) << c.what;
    }
}

} // namespace
