// "Run All Updates" from the menu and the Check Appraisal Data window, over
// stand-in steps that note when they run.

#include "mainwindowhome.h"

#include "common/errors.h"
#include "common/steps.h"
#include "shell/shutdown.h"
#include "upgrades/forms/upgradetools.h"
#include "upgrades/forms/upgradewindow.h"
#include "upgrades/runner.h"
#include "upgrades/steps.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace upgrades;

namespace {

class UpgradeForms : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        upgrades::forms::registerUpgradeTools(home.session, home.places);
        for (const StepInfo &s : knownSteps()) {
            const QString module = s.module;
            registerStep(module, [this, module](StepContext &context) {
                ran << module;
                if (module == failing)
                    context.attempt(module, [] { throw common::Error("the table is in use"); });
            });
        }
        previousHandler_ = common::setStepHandler([](const std::exception &, const QString &) {
            return common::StepChoice::Continue;
        });
        home.messages.clear();
    }
    void TearDown() override
    {
        common::setStepHandler(previousHandler_);
        clearSteps();
    }
    QStringList shown() const { return testsupport::texts(home.messages); }
    QStringList ran;
    QString failing;
    common::StepHandler previousHandler_;
};

TEST_F(UpgradeForms, RunAllUpdatesFromTheMenuRunsEveryStepAndReopens)
{
    choose({"Utilities", "Data Maintenance", "Run All Updates"});
    EXPECT_EQ(ran.size(), 34) << "33 rows, two steps in row 29, never 5.0.9";
    EXPECT_FALSE(ran.contains("upto509"));
    EXPECT_EQ(shown().back(), "All updates applied to all appraisals");
    EXPECT_EQ(home.messages.shown().back().title, "Finished");
    EXPECT_TRUE(home.session.isOpen("object"));
    EXPECT_TRUE(workspaceShown());
}

TEST_F(UpgradeForms, CheckDataRunsTheOlderStepsThenEndsTheProgram)
{
    struct Case {
        const char *button;
        int steps;
        QString lastMessage;
    } cases[] = {
        {"cmdClose", 0, ""},
        {"cmdCheckData", 25, "All done checking...Try to open Tavrell"},
    };
    for (const Case &c : cases) {
        ran.clear();
        home.messages.clear();
        shell::resetShutdown();
        bool shownWindow = false;
        formtest::whenShown("upgrade", [&](QWidget &w) {
            shownWindow = true;
            EXPECT_EQ(w.windowTitle(), "Check Appraisal Data");
            EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint) << "no control box";
            QTest::mouseClick(w.findChild<QPushButton *>(c.button), Qt::LeftButton);
        });
        EXPECT_THROW(upgrades::forms::runCheckAppraisalData(home.session, home.places), common::ShutdownRequested)
            << c.button;
        EXPECT_TRUE(shownWindow);
        EXPECT_EQ(ran.size(), c.steps) << c.button;
        if (c.steps)
            EXPECT_EQ(shown().back(), c.lastMessage);
        else
            EXPECT_TRUE(shown().isEmpty()) << c.button << ": Close runs nothing";
        EXPECT_TRUE(home.session.aliases().isEmpty()) << c.button;
    }
}

TEST_F(UpgradeForms, AFailedStepIsNamedInsteadOfSuccess)
{
    failing = "upto512";
    choose({"Utilities", "Data Maintenance", "Run All Updates"});
    EXPECT_FALSE(shown().contains("All updates applied to all appraisals"));
    EXPECT_TRUE(shown().contains("Upgrade to 5.1.2 did not finish...."));
    EXPECT_TRUE(shown().back().contains("Upgrade to 5.1.2")) << shown().back().toStdString();
    EXPECT_TRUE(workspaceShown());
}

} // namespace
