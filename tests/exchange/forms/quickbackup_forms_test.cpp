// The quick backups as a user reaches them: the menu entries of the main
// window, the questions answered, the windows worked with the keys sent to
// whatever has the focus, and the folders and files read back from the disk.

#include "exchangehome.h"
#include "mainwindowhome.h"

#include "common/tools.h"
#include "exchange/backuptimer.h"
#include "exchange/forms/backuptools.h"
#include "exchange/quickbackup.h"
#include "exchange/quickrestore.h"
#include "shell/forms/shelltools.h"
#include "store/forms/catalogtools.h"
#include "store/opening.h"
#include "store/reindex.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::filesOf;

namespace {

const QStringList kBackupMenu = {"Utilities", "Backup / Restore Appraisal"};

QStringList menu(const QString &entry)
{
    return kBackupMenu + QStringList{entry};
}

class QuickBackupForms : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        store::reindexcurrentappraisal(home.session);
        store::use(home.session, home.places);
        exchange::forms::registerBackupTools(home.session, home.places);
        home.messages.clear();
    }
    QString sample(const QString &relative = {}) const { return home.data("sample/" + relative); }
    QString backUp(QTime time)
    {
        clock.set(QDateTime(QDate(2024, 3, 5), time));
        EXPECT_EQ(quickbackup1(home.session, home.places), QuickOutcome::Made);
        home.messages.clear();
        return quickBackupName(clock.now());
    }
    void describeFirstObject(const QString &text)
    {
        home.session.area("object").goTop();
        home.session.area("object").replace("descriptio", text);
    }
    QString firstObjectOnDisk()
    {
        auto t = platform::dbf::Table::open(sample("object.dbf"), platform::dbf::OpenMode::ReadOnly);
        return t->value(1, "descriptio").toString().trimmed();
    }
    QStringList shown() const { return testsupport::texts(home.messages); }
};

TEST_F(QuickBackupForms, TheMenuEntryAsksThenBacksUpAndReopensTheWorkspace)
{
    ASSERT_TRUE(workspaceShown());
    home.messages.answer(common::Answer::Yes);
    choose(menu("Quick Backup-Current Appraisal"));
    ASSERT_EQ(home.messages.shown().size(), 2u);
    EXPECT_EQ(home.messages.shown()[0].title, "Create quick backup for appraisal sample");
    EXPECT_TRUE(shown()[0].startsWith("Do you want to do a quick backup of this appraisal?"));
    EXPECT_EQ(shown()[1], "Quick backup complete...Click OK to continue");
    EXPECT_EQ(entriesOf(sample("backup")), QStringList{quickBackupName(clock.now())});
    EXPECT_TRUE(workspaceShown()) << "the workspace reopens on the same appraisal";
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_TRUE(failures.empty());

    home.messages.clear();
    home.messages.answer(common::Answer::No);
    choose(menu("Quick Backup-Current Appraisal"));
    EXPECT_EQ(entriesOf(sample("backup")).size(), 1) << "No makes nothing";
}

TEST_F(QuickBackupForms, TheChosenBackupIsRestoredWithTheKeys)
{
    describeFirstObject("first state");
    backUp(QTime(8, 0));
    describeFirstObject("second state");
    backUp(QTime(9, 0));
    describeFirstObject("changed since");

    bool listed = false, confirmed = false;
    formtest::whenShown("restorequickbackup", [&](QWidget &w) {
        listed = true;
        auto *grid = w.findChild<QTableView *>("grdBackups");
        EXPECT_EQ(formtest::focused(), grid);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "09:00:00") << "newest first";
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Backup Created");
        formtest::key(Qt::Key_Down); // the older backup
        formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused()->objectName(), "cmdRestore");
        formtest::whenShown("restore", [&](QWidget &r) {
            confirmed = true;
            EXPECT_EQ(r.windowTitle(), "Restore backup for appraisal sample");
            EXPECT_EQ(formtest::focused()->objectName(), "cmdNo");
            formtest::key(Qt::Key_Backtab);
            EXPECT_EQ(formtest::focused()->objectName(), "cmdYes");
            formtest::key(Qt::Key_Space);
        });
        formtest::key(Qt::Key_Space);
    });
    choose(menu("Restore Quick Backup-Current Appraisal"));
    EXPECT_TRUE(listed && confirmed);
    EXPECT_TRUE(shown().contains("Quick restore complete...Click OK to close this window"));
    EXPECT_EQ(window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is sample");
    EXPECT_TRUE(workspaceShown());
    home.session.closeAll();
    EXPECT_EQ(firstObjectOnDisk(), "first state");
    EXPECT_TRUE(failures.empty());
}

TEST_F(QuickBackupForms, NoBackupsIsSaidAndTheWorkspaceComesBack)
{
    QDir().mkpath(sample("backup"));
    choose(menu("Restore Quick Backup-Current Appraisal"));
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "No Backups Found");
    EXPECT_EQ(shown()[0], "No quick backups found for this appraisal");
    EXPECT_TRUE(workspaceShown());
}

TEST_F(QuickBackupForms, AnotherAppraisalsBackupIsRestoredAndOpened)
{
    addAppraisal("Smith", "Smith estate");
    addAppraisal("Jones", "no backups");
    home.session.closeAll();
    home.session.global = "Smith";
    store::use(home.session, home.places);
    backUp(QTime(7, 30));
    home.session.area("object").append({{"descriptio", "after the backup"}});
    home.session.closeAll();
    home.session.global = "sample";
    store::use(home.session, home.places);

    bool worked = false;
    formtest::whenShown("quick_restore_other_appraisal", [&](QWidget &w) {
        worked = true;
        auto *drop = w.findChild<QComboBox *>("cboAppraisal");
        auto *restore = w.findChild<QPushButton *>("cmdRestore");
        EXPECT_EQ(formtest::focused(), drop);
        EXPECT_EQ(drop->currentText(), "Jones") << "by name: Jones, sample, Smith";
        EXPECT_FALSE(restore->isEnabled()) << "Jones has no backup folder";
        formtest::key(Qt::Key_Down);
        formtest::key(Qt::Key_Down);
        EXPECT_EQ(drop->currentText(), "Smith");
        EXPECT_TRUE(restore->isEnabled());
        EXPECT_EQ(w.findChild<QTableView *>("grdBackups")->model()->rowCount(), 1);
        QTest::mouseClick(restore, Qt::LeftButton);
    });
    choose(menu("Restore Quick Backup - Other Appraisal"));
    EXPECT_TRUE(worked);
    EXPECT_EQ(home.session.global, "Smith");
    EXPECT_EQ(window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is Smith");
    EXPECT_TRUE(shown().contains(
        "Quick restore complete...Click OK to close this window and open the restored appraisal."));
    EXPECT_EQ(home.session.area("object").count(), 0u) << "the object added after the backup is gone";
    EXPECT_TRUE(workspaceShown());
}

TEST_F(QuickBackupForms, DeletingFromTheListRemovesTheFolder)
{
    const QString older = backUp(QTime(8, 0));
    const QString newer = backUp(QTime(9, 0));
    bool worked = false;
    formtest::whenShown("deletebackup", [&](QWidget &w) {
        worked = true;
        auto *grid = w.findChild<QTableView *>("grdBackups");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused()->objectName(), "cmdDelete");
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(grid->model()->rowCount(), 1) << "the row goes, the window stays";
        EXPECT_TRUE(w.isVisible());
        formtest::key(Qt::Key_Escape);
    });
    choose(menu("Delete Old Quick Backups"));
    EXPECT_TRUE(worked);
    EXPECT_EQ(entriesOf(sample("backup")), QStringList{newer}) << older.toStdString() << " deleted";
    EXPECT_TRUE(shown().contains("Delete backup files complete..."));
}

TEST_F(QuickBackupForms, TheReminderOffersABackupEveryTwoHours)
{
    exchangetest::setCompanyFlag(home, "backuprem", true);
    store::use(home.session, home.places);
    auto *reminder = dynamic_cast<BackupReminder *>(home.session.gotimer.get());
    ASSERT_NE(reminder, nullptr);
    clock.advance(2 * 3600 * 1000);
    home.messages.answer(common::Answer::Yes);
    reminder->check();
    ASSERT_GE(home.messages.shown().size(), 2u);
    EXPECT_TRUE(shown()[0].startsWith(
        "It has been 2 hours since you opened this appraisal, do you want to do a quick backup?"));
    EXPECT_EQ(shown()[1], "Quick backup complete...Click OK to continue");
    EXPECT_EQ(entriesOf(sample("backup")).size(), 1);
    EXPECT_TRUE(workspaceShown());
    EXPECT_EQ(home.session.gotimer.get(), reminder) << "the same reminder runs on";
}

TEST_F(QuickBackupForms, OpeningAnotherAppraisalOffersABackupFirst)
{
    store::forms::registerCatalogueTools(home.session, home.places);
    home.messages.answer(common::Answer::Yes);
    bool opened = false;
    formtest::whenShown("frm_open_appraisal", [&](QWidget &w) {
        opened = true;
        EXPECT_EQ(entriesOf(sample("backup")).size(), 1) << "the backup is made before the window opens";
        QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    });
    choose({"File", "Open Existing Appraisal"});
    EXPECT_TRUE(opened);
    EXPECT_TRUE(shown()[0].startsWith("Do you want to backup the current appraisal before opening the next appraisal?"));
    EXPECT_TRUE(workspaceShown());
}

TEST_F(QuickBackupForms, ClosingTheProgramOffersABackupOfEveryFile)
{
    shell::forms::registerShellTools(home.session);
    QFile picture(sample("picture.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("jpeg");
    picture.close();
    home.messages.answer(common::Answer::Yes);
    choose({"File", "Close Tavrell"});
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(shown().contains("Quick backup complete...Click OK to close Tavrell"));
    const QStringList made = entriesOf(sample("backup"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(filesOf(sample("backup/" + made[0])).contains("picture.jpg"));
}

} // namespace
