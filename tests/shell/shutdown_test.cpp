#include "helpers.h"

#include "common/errors.h"
#include "datafolder.h"
#include "shell/shutdown.h"
#include "common/tools.h"
#include "store/opening.h"

#include <gtest/gtest.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

class ShuttingDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        common::clearTools();
        shell::resetShutdown();
        shell::setHost(&ui);
        shell::setPlacementSource([] { return std::optional(shell::WindowPlacement{shell::WindowState::Normal, 40, 50, 1200, 800}); });
    }
    void TearDown() override
    {
        shell::setPlacementSource(nullptr);
        shell::setHost(nullptr);
        shell::resetShutdown();
        common::clearTools();
    }
    shell::WindowPlacement storedOnDisk()
    {
        platform::dbf::Cursor company(Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly));
        company.goTop();
        return shell::storedPlacement(company);
    }

    testsupport::ScratchHome home;
    shelltest::RecordingUi ui;
};

TEST_F(ShuttingDown, SingleUserStoresThePlacementOffersTheBackupAndClosesEverything)
{
    store::use(home.session, home.places);
    bool backupOffered = false;
    common::registerTool("backup", [&] {
        backupOffered = true;
        EXPECT_TRUE(home.session.isOpen("object")) << "the backup prompt still has the appraisal";
    });
    EXPECT_THROW(shell::shutdown(home.session), common::ShutdownRequested);
    EXPECT_EQ(ui.calls, QStringList{"close all"});
    EXPECT_TRUE(backupOffered);
    EXPECT_TRUE(home.session.aliases().isEmpty());
    EXPECT_EQ(storedOnDisk(), (shell::WindowPlacement{shell::WindowState::Normal, 40, 50, 1200, 800}));
    EXPECT_TRUE(shell::shuttingDown());
}

TEST_F(ShuttingDown, CompanyIsOpenedWhenNoTableIsOpen)
{
    EXPECT_THROW(shell::shutdown(home.session), common::ShutdownRequested);
    EXPECT_EQ(storedOnDisk().left, 40);
}

TEST_F(ShuttingDown, MultiUserAndShutdown2StoreNothing)
{
    const shell::WindowPlacement before = storedOnDisk();
    {
        home.session.multi = true;
        store::usemulti(home.session, home.places);
        EXPECT_THROW(shell::shutdown(home.session), common::ShutdownRequested);
        EXPECT_TRUE(home.session.aliases().isEmpty());
        EXPECT_EQ(storedOnDisk(), before);
    }
    shell::resetShutdown();
    {
        home.session.multi = false;
        store::use(home.session, home.places);
        bool backupOffered = false;
        common::registerTool("backup", [&] { backupOffered = true; });
        EXPECT_THROW(shell::shutdown2(home.session), common::ShutdownRequested);
        EXPECT_FALSE(backupOffered);
        EXPECT_TRUE(home.session.aliases().isEmpty());
        EXPECT_EQ(storedOnDisk(), before);
    }
}

TEST_F(ShuttingDown, BeforeADataFolderIsChosenItJustQuits)
{
    store::Session fresh;
    EXPECT_THROW(shell::shutdown(fresh), common::ShutdownRequested);
    EXPECT_EQ(storedOnDisk().left, 1) << "the installation's value is untouched";
}

} // namespace
