// The transfer sets, and backup sets that come back from another zip
// program, as a user reaches them: the menu entries of the main window, the
// windows worked with the keys sent to whatever has the focus, the folder and
// file dialogs answered, and the zip and tables read back.

#include "exchangehome.h"
#include "mainwindowhome.h"

#include "exchange/forms/backuptools.h"
#include "exchange/forms/setbackupwindows.h"
#include "exchange/setbackup.h"
#include "exchange/forms/transferwindows.h"
#include "exchange/transferset.h"
#include "platform/dbf/table.h"
#include "platform/zip/zip.h"
#include "zipbytes.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using exchangetest::entriesOf;

namespace {

const QStringList kTransferMenu = {"Utilities", "Transfer Sets"};

class TransferForms : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        exchange::forms::registerTransferTools(home.session, home.places);
        exchange::forms::setPickers(
            [this](const QString &caption, const QString &text, const QString &) {
                asked << caption + ": " + text;
                return folders.isEmpty() ? QString() : folders.takeFirst();
            },
            [this](const QString &text, const QString &) {
                asked << text;
                return zip;
            });
        QDir().mkpath(home.path("disk"));
        home.messages.clear();
    }
    void TearDown() override { exchange::forms::setPickers({}, {}); }
    QStringList folders; // what the folder dialogs give, in turn
    QString zip;         // what the zip file dialog gives
    QStringList asked;
    QStringList shown() const { return testsupport::texts(home.messages); }
};

TEST_F(TransferForms, ASetIsMadeFromTheMenuWithTheKeys)
{
    folders << home.path("disk");
    bool worked = false;
    formtest::whenShown("createtransferset", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.windowTitle(), "Create Appraisal Transfer Set");
        auto *create = w.findChild<QPushButton *>("cmdCreateSet");
        EXPECT_FALSE(create->isEnabled()) << "no location yet";
        EXPECT_EQ(formtest::focused()->objectName(), "cmdChangeLocation");
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(w.findChild<QLineEdit *>("txtLocation")->text(), QDir::toNativeSeparators(home.path("disk")));
        EXPECT_TRUE(create->isEnabled());
        formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused()->objectName(), "chkShared");
        formtest::key(Qt::Key_Space);
        EXPECT_TRUE(w.findChild<QCheckBox *>("chkShared")->isChecked());
        for (int i = 0; i < 3; ++i)
            formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused(), create);
        home.messages.answer(common::Answer::No); // open the folder?
        formtest::key(Qt::Key_Space);
    });
    choose(kTransferMenu + QStringList{"Create Appraisal Transfer Set"});
    EXPECT_TRUE(worked);
    EXPECT_EQ(asked, QStringList{"Select folder: Locate the folder where you wish to create the appraisal transfer set"});
    EXPECT_EQ(entriesOf(home.path("disk")), QStringList{exchange::transferZipName("sample", clock.now().date())});
    EXPECT_TRUE(shown().contains("Transfer Set Zip Created!"));
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(TransferForms, NoLocationIsSaidAndCreateStaysDisabled)
{
    bool worked = false;
    formtest::whenShown("createtransferset", [&](QWidget &w) {
        worked = true;
        formtest::key(Qt::Key_Space); // Select Location, nothing chosen
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdCreateSet")->isEnabled());
        formtest::key(Qt::Key_Escape);
    });
    choose(kTransferMenu + QStringList{"Create Appraisal Transfer Set"});
    EXPECT_TRUE(worked);
    ASSERT_FALSE(home.messages.shown().empty());
    EXPECT_EQ(home.messages.shown().back().title, "Select location");
    EXPECT_EQ(shown().back(), "Select the disk and folder to store the transfer set");
    EXPECT_TRUE(entriesOf(home.path("disk")).isEmpty());
    EXPECT_TRUE(workspaceShown());
}

TEST_F(TransferForms, ASetIsRetrievedFromTheMenuAndItsAppraisalOpened)
{
    addAppraisal("Estate", "The Smith estate");
    home.session.closeAll();
    home.session.global = "Estate";
    reopen();
    home.session.area("object").append({{"id", 1}, {"serialno", 1}, {"descriptio", "a travelling vase"}});
    exchange::CreateTransferSet c(home.session, home.places);
    c.chooseLocation(home.path("disk"));
    home.messages.answer(common::Answer::No);
    zip = c.create();
    ASSERT_FALSE(zip.isEmpty());
    // Estate is gone from this installation; the set brings it back.
    home.session.closeAll();
    QDir(home.data("Estate")).removeRecursively();
    home.session.global = "sample";
    reopen();
    home.messages.clear();

    bool worked = false;
    formtest::whenShown("retrievetransferset", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.windowTitle(), "Retreive Appraisal Transfer Set");
        auto *retrieve = w.findChild<QPushButton *>("cmdRetrieve");
        EXPECT_FALSE(retrieve->isEnabled());
        EXPECT_FALSE(w.findChild<QCheckBox *>("chkCompany")->isChecked()) << "the company is kept unless asked";
        EXPECT_EQ(formtest::focused()->objectName(), "cmdLocate");
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(w.findChild<QLineEdit *>("txtZipFile")->text(), QDir::toNativeSeparators(zip));
        for (int i = 0; i < 4; ++i)
            formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused(), retrieve);
        formtest::key(Qt::Key_Space);
    });
    choose(kTransferMenu + QStringList{"Retrieve Appraisal Transfer Set"});
    EXPECT_TRUE(worked);
    EXPECT_EQ(asked, QStringList{"Locate the folder containing the zip file"});
    EXPECT_EQ(home.session.global, "Estate");
    EXPECT_EQ(window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is Estate");
    EXPECT_TRUE(shown().contains("Opening Estate appraisal....."));
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
    home.session.closeAll();
    auto objects = platform::dbf::Table::open(home.data("Estate/object.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(objects->value(1, "descriptio").toString(), "a travelling vase");
    bool catalogued = false;
    for (const store::CatalogueRow &row : catalogue())
        catalogued = catalogued || (row.name == "Estate" && row.descript == "The Smith estate");
    EXPECT_TRUE(catalogued);
}

TEST_F(TransferForms, ABackupZippedAgainWithDeflate64IsSaidToBeUnreadableBeforeItIsUnpacked)
{
    exchange::forms::registerBackupTools(home.session, home.places);
    {
        exchange::BackupAppraisal b(home.session, home.places);
        b.chooseLocation(home.path("disk"));
        zip = b.backup();
    }
    ASSERT_FALSE(zip.isEmpty());
    ziptest::markCompression(zip, 9); // as 7-Zip packs it again when set to Deflate64
    home.session.closeAll();
    const QMap<QString, QByteArray> before = exchangetest::treeOf(home.data(""));
    reopen();
    home.messages.clear();

    bool worked = false;
    formtest::whenShown("restorebackup", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(formtest::focused()->objectName(), "cmdLocate");
        formtest::key(Qt::Key_Space);
        auto *restore = w.findChild<QPushButton *>("cmdRestore");
        for (int i = 0; i < 3 && formtest::focused() != restore; ++i)
            formtest::key(Qt::Key_Tab);
        ASSERT_EQ(formtest::focused(), restore);
        formtest::key(Qt::Key_Space);
    });
    choose({"Utilities", "Backup / Restore Appraisal", "Restore Single Appraisal from Backup"});
    EXPECT_TRUE(worked);
    ASSERT_FALSE(home.messages.shown().empty());
    EXPECT_EQ(home.messages.shown().back().title, "Compression Not Supported");
    EXPECT_TRUE(shown().back().startsWith("The zip file uses Deflate64 compression, which this program cannot read, "
                                          "so the backup was not unpacked.  Nothing was changed."));
    EXPECT_FALSE(shown().contains("Transfer Set File Unzipped......"));
    EXPECT_FALSE(shown().contains("This is not a valid backup file.  Please select another backup."));
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
    home.session.closeAll();
    QMap<QString, QByteArray> after = exchangetest::treeOf(home.data(""));
    // The main window keeps its place and size there whenever a tool runs.
    after["sharedfiles/company.dbf"] = before.value("sharedfiles/company.dbf");
    EXPECT_EQ(after, before) << "the data folder as it was";
}

TEST_F(TransferForms, NoZipChosenIsSaidAndRetrieveStaysDisabled)
{
    bool worked = false;
    formtest::whenShown("retrievetransferset", [&](QWidget &w) {
        worked = true;
        formtest::key(Qt::Key_Space);
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdRetrieve")->isEnabled());
        formtest::key(Qt::Key_Escape);
    });
    choose(kTransferMenu + QStringList{"Retrieve Appraisal Transfer Set"});
    EXPECT_TRUE(worked);
    EXPECT_TRUE(shown().contains("No Transfer Set Zip File Selected.... try again"));
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_TRUE(workspaceShown());
}

} // namespace
