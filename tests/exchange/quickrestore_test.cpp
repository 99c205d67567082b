// Restoring and deleting quick backups: the lists read from the names, the
// restore through staging (all or nothing), and the restore into another
// appraisal that then becomes the open one.

#include "exchangehome.h"

#include "exchange/quickbackup.h"
#include "exchange/quickrestore.h"
#include "platform/dbf/table.h"
#include "store/opening.h"
#include "store/reindex.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::filesOf;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

class QuickRestores : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    // As at start-up: the appraisal is packed before it is opened, so a
    // restore's own reindex has nothing left to tidy.
    void SetUp() override
    {
        store::reindexcurrentappraisal(home.session);
        store::use(home.session, home.places);
    }
    QString folder(const QString &appraisal, const QString &relative = {}) const
    {
        return home.data(appraisal + '/' + relative);
    }
    // A quick backup of the open appraisal at `time` on 5 March 2024; returns its name.
    QString backUp(QTime time)
    {
        clock.set(QDateTime(QDate(2024, 3, 5), time));
        EXPECT_EQ(quickbackup1(home.session, home.places), QuickOutcome::Made);
        home.messages.clear();
        return quickBackupName(clock.now());
    }
    void changeFirstObject(const QString &to)
    {
        home.session.area("object").goTop();
        home.session.area("object").replace("descriptio", to);
    }
    QStringList shownTexts() const { return testsupport::texts(home.messages); }
};

TEST(QuickBackupTimes, SecondsReadAsANumber)
{
    const struct {
        QString seconds;
        const char *time;
    } cases[] = {{"0", "00:00:00"}, {"00600", "00:10:00"}, {" 600", "00:10:00"}, {"3661", "01:01:01"},
                 {"86399", "23:59:59"}};
    for (const auto &c : cases)
        EXPECT_EQ(convertsecondstotime(c.seconds), c.time) << c.seconds.toStdString();
}

TEST_F(QuickRestores, TheListsAreNewestFirstByTheDateTheNameCarries)
{
    for (const char *name : {"Backup Created 20231215-36000", "Backup Created 20240110-00100",
                             "Backup Created 20240110-50000"})
        QDir().mkpath(folder("sample", "backup/") + name);
    QFile(folder("sample", "backup/notes.txt")).open(QIODevice::WriteOnly);
    const std::vector<QuickBackupEntry> list = newestFirst(listQuickBackups(folder("sample")));
    ASSERT_EQ(list.size(), 4u) << "a file is listed like a backup";
    EXPECT_EQ(list[0].backup, "Backup Created 20240110-50000") << "January before the December before it";
    EXPECT_EQ(list[0].date, "01/10/2024");
    EXPECT_EQ(list[0].timeback, "13:53:20");
    EXPECT_EQ(list[0].caption(), "Backup Created");
    EXPECT_EQ(list[1].backup, "Backup Created 20240110-00100") << "the same day: the later time first";
    EXPECT_EQ(list[2].backup, "Backup Created 20231215-36000");
    EXPECT_EQ(list[3].backup, "notes.txt");

    EXPECT_EQ(restoreQuickBackup(home.session, home.places, "notes.txt"), RestoreOutcome::NoBackup);
    EXPECT_TRUE(shownTexts().contains("Cannot find any backup files.."));
    EXPECT_TRUE(home.session.isOpen("object")) << "reopened whatever happened";
}

TEST_F(QuickRestores, ARestoreBringsBackTheBackupsFilesExactly)
{
    const QString name = backUp(QTime(0, 10));
    const QMap<QString, QByteArray> backedUp = filesOf(folder("sample", "backup/" + name));
    changeFirstObject("changed after the backup");
    home.session.closeAll();
    ASSERT_NE(filesOf(folder("sample"))["object.fpt"] + filesOf(folder("sample"))["object.dbf"],
              backedUp["object.fpt"] + backedUp["object.dbf"]);
    store::use(home.session, home.places);

    EXPECT_EQ(restoreQuickBackup(home.session, home.places, name + "  "), RestoreOutcome::Restored);
    const QStringList shown = shownTexts();
    ASSERT_GE(shown.size(), 5);
    EXPECT_EQ(shown.front(), "Checking restored appraisal integrity......");
    EXPECT_EQ(shown[1], "Checking to see if any updates need to be applied... ") << "the catch-up";
    EXPECT_TRUE(shown.contains("Verification of 6.0.2 finished....")) << "with the program's own steps";
    EXPECT_EQ(shown.mid(shown.size() - 3),
              QStringList({"Verification complete....opening appraisal",
                           "Finished checking restore appraisal integrity......",
                           "Quick restore complete...Click OK to close this window"}));
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is sample");
    EXPECT_TRUE(home.session.isOpen("object"));
    home.session.closeAll();
    const QMap<QString, QByteArray> now = filesOf(folder("sample"));
    for (auto it = backedUp.begin(); it != backedUp.end(); ++it)
        EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(entriesOf(home.data("temprestore")).isEmpty()) << "no staging left";
}

TEST_F(QuickRestores, AFailedRestoreLeavesTheAppraisalAsItWas)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &from, const QString &to)> fails;
    } cases[] = {
        {"the fourth file cannot be copied",
         [n = 0](const QString &, const QString &to) mutable { return to.contains("temprestore") && ++n == 4; }},
        {"the objects cannot be put in place",
         [](const QString &from, const QString &to) {
             return from.contains("temprestore") && !from.contains("/replaced/") && to.endsWith("/sample/object.dbf");
         }},
    };
    const QString name = backUp(QTime(0, 10));
    changeFirstObject("changed after the backup");
    for (Case &c : cases) {
        home.session.closeAll();
        const QMap<QString, QByteArray> before = filesOf(folder("sample"));
        store::use(home.session, home.places);
        home.messages.clear();
        {
            exchangetest::FailingRenames failing(c.fails);
            EXPECT_EQ(restoreQuickBackup(home.session, home.places, name), RestoreOutcome::Failed) << c.what;
            EXPECT_EQ(failing.failed, 1) << c.what;
        }
        EXPECT_FALSE(shownTexts().contains("Quick restore complete...Click OK to close this window")) << c.what;
        ASSERT_FALSE(home.messages.shown().empty());
        EXPECT_EQ(home.messages.shown()[0].title, "Restore failed") << c.what;
        EXPECT_TRUE(home.session.isOpen("object")) << c.what;
        home.session.closeAll();
        EXPECT_EQ(filesOf(folder("sample")), before) << c.what;
        EXPECT_TRUE(entriesOf(home.data("temprestore")).isEmpty()) << c.what;
        store::use(home.session, home.places);
    }
}

TEST_F(QuickRestores, AnotherAppraisalIsRestoredAndOpened)
{
    addAppraisal("Smith", "Smith estate");
    home.session.closeAll();
    home.session.global = "Smith";
    store::use(home.session, home.places);
    const QString name = backUp(QTime(8, 0));
    const QMap<QString, QByteArray> backedUp = filesOf(folder("Smith", "backup/" + name));
    home.session.area("object").append({{"descriptio", "added after the backup"}});
    home.session.closeAll();
    home.session.global = "sample";
    store::use(home.session, home.places);
    home.messages.clear();

    const std::vector<store::CatalogueRow> offered = appraisalsToRestore(home.session);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].name.toLower(), "sample");
    EXPECT_EQ(offered[1].name, "Smith");

    EXPECT_EQ(restoreOtherAppraisal(home.session, home.places, "Smith", name), RestoreOutcome::Restored);
    EXPECT_EQ(home.session.global, "Smith");
    const QStringList shown = shownTexts();
    ASSERT_GE(shown.size(), 5);
    EXPECT_EQ(shown.front(), "Checking to see if any updates need to be applied... ") << "the catch-up first";
    EXPECT_EQ(shown.mid(shown.size() - 4),
              QStringList({"Opening the Smith appraisal", "Checking appraisal integrity......",
                           "Finished checking appraisal integrity......",
                           "Quick restore complete...Click OK to close this window and open the "
                           "restored appraisal."}));
    EXPECT_EQ(home.session.area("company").text("lastdb").trimmed(), "Smith");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is Smith");
    home.session.closeAll();
    const QMap<QString, QByteArray> now = filesOf(folder("Smith"));
    for (auto it = backedUp.begin(); it != backedUp.end(); ++it)
        EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString();

    // A backup without objects copies nothing, and the appraisal is opened all the same.
    home.session.global = "sample";
    store::use(home.session, home.places);
    home.messages.clear();
    EXPECT_EQ(restoreOtherAppraisal(home.session, home.places, "Smith", "no such backup"), RestoreOutcome::NoBackup);
    EXPECT_EQ(shownTexts().front(), "Cannot find any backup files..");
    EXPECT_EQ(home.session.global, "Smith");
    EXPECT_TRUE(home.session.isOpen("object"));
}

TEST_F(QuickRestores, DeletingTheLastBackupLeavesItsFolderEmpty)
{
    const QString first = backUp(QTime(0, 10));
    const QString second = backUp(QTime(0, 20));
    {
        DeleteList list(home.session);
        ASSERT_EQ(list.rows().size(), 2u);
        EXPECT_EQ(list.name(list.rows()[0]), first) << "the folder's own order";
        EXPECT_EQ(list.table().value(1, "timeback").toString().trimmed(), "00:10:00");
        EXPECT_TRUE(list.remove(list.rows()[0]));
        EXPECT_EQ(shownTexts().back(), "Delete backup files complete...");
        ASSERT_EQ(list.rows().size(), 1u) << "the row is marked deleted";
        EXPECT_TRUE(list.remove(list.rows()[0]));
        EXPECT_TRUE(list.rows().empty());
        EXPECT_FALSE(list.remove(0));
        EXPECT_EQ(shownTexts().back(), "Backup not found...");
    }
    EXPECT_TRUE(QFileInfo(folder("sample", "backup")).isDir());
    EXPECT_TRUE(entriesOf(folder("sample", "backup")).isEmpty());
    EXPECT_TRUE(listQuickBackups(folder("sample")).empty()) << "no quick backups to restore";
    EXPECT_TRUE(QFileInfo::exists(home.data("sharedfiles/backtemp.dbf"))) << "the list stays on disk";
    (void)second;
}

} // namespace
