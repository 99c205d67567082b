// The client viewer folder as a user makes it: the Utilities menu entry, the
// window worked with the keys sent to whatever has the focus, the folder
// dialog and the questions answered, and the folder read back.

#include "exchangehome.h"
#include "mainwindowhome.h"

#include "exchange/forms/backuptools.h"
#include "exchange/forms/setbackupwindows.h"
#include "exchange/viewerfolder.h"
#include "platform/os/openfile.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

const QStringList kEntry = {"Utilities", "Create Client Appraisal Viewer CD/DVD"};

class ViewerForms : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        exchangetest::useSmallViewerPrograms(home);
        exchange::forms::registerBackupTools(home.session, home.places);
        exchange::forms::setPickers(
            [this](const QString &caption, const QString &, const QString &start) {
                starts << start;
                return folders.isEmpty() ? QString() : folders.takeFirst();
            },
            {});
        previousOpener_ = platform::os::setDesktopOpener([this](const QUrl &url) {
            opened << url.toLocalFile();
            return true;
        });
        previousStarter_ = exchange::setProgramStarter([this](const QString &program, const QString &folder) {
            started << program + " in " + folder;
            return true;
        });
        // The remembered folder is kept in a settings file of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path("settings"));
        qputenv("XDG_CONFIG_HOME", home.path("settings").toLocal8Bit());
        home.messages.clear();
    }
    void TearDown() override
    {
        exchange::forms::setPickers({}, {});
        platform::os::setDesktopOpener(previousOpener_);
        exchange::setProgramStarter(previousStarter_);
        QSettings("Tavrell Software Inc", "appraiser").remove("viewer/cdfolder");
    }
    QStringList folders, starts, opened, started;

private:
    platform::os::DesktopOpener previousOpener_;
    exchange::ProgramStarter previousStarter_;
};

TEST_F(ViewerForms, ContinueWritesTheFolderCopiesItWhereDiscsAreBurnedAndOffersThePreview)
{
    const QString disc = home.path("burn");
    folders << disc;
    bool worked = false;
    formtest::whenShown("createviewer", [&](QWidget &w) {
        worked = true;
        EXPECT_EQ(w.windowTitle(), "Create appraisal viewing CD/DVD for your client");
        auto *preview = w.findChild<QPushButton *>("cmdPreview");
        auto *openCd = w.findChild<QPushButton *>("cmdOpenCd");
        EXPECT_FALSE(preview->isEnabled());
        EXPECT_FALSE(openCd->isEnabled());
        EXPECT_EQ(formtest::focused()->objectName(), "cmdContinue");
        home.messages.answer(common::Answer::Yes); // open the folder
        formtest::key(Qt::Key_Space);
        EXPECT_TRUE(preview->isEnabled()) << "single-user mode previews";
        EXPECT_TRUE(openCd->isEnabled());
        EXPECT_EQ(formtest::focused(), preview);
        formtest::key(Qt::Key_Space);
        home.messages.answer(common::Answer::No);
        formtest::key(Qt::Key_Tab);
        EXPECT_EQ(formtest::focused(), openCd);
        formtest::key(Qt::Key_Space);
        formtest::key(Qt::Key_Escape);
    });
    choose(kEntry);
    ASSERT_TRUE(worked);
    const QString viewer = home.data("viewer");
    EXPECT_TRUE(QFileInfo::exists(QDir(viewer).filePath("viewer.dbf")));
    EXPECT_EQ(exchangetest::treeOf(disc), exchangetest::treeOf(viewer));
    EXPECT_EQ(starts, QStringList{QString()}) << "asked once; nothing remembered yet";
    EXPECT_EQ(opened, QStringList{disc}) << "Yes opens it, No does not";
    EXPECT_EQ(started, QStringList{exchange::previewProgram(home.places) + " in " + viewer});
    EXPECT_EQ(exchange::rememberedCdFolder(), disc);
    EXPECT_TRUE(home.messages.shown().back().title == "Creating viewer files is complete");
    EXPECT_TRUE(workspaceShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(ViewerForms, MultiUserModeHasNoPreviewAndACancelledFolderCopiesNothing)
{
    testsupport::setMultiUser(home, true);
    reopen();
    formtest::whenShown("createviewer", [&](QWidget &w) {
        formtest::key(Qt::Key_Space); // Continue; the folder dialog is cancelled
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdPreview")->isEnabled());
        EXPECT_EQ(formtest::focused(), w.findChild<QPushButton *>("cmdOpenCd"));
        formtest::key(Qt::Key_Escape);
    });
    choose(kEntry);
    EXPECT_TRUE(QFileInfo::exists(home.data("viewer/viewer.dbf")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(testsupport::texts(home.messages).filter("CD/DVD drive").isEmpty()) << "no folder, no question";
    EXPECT_TRUE(failures.empty());
}

} // namespace
