// The backup reminder on the program's clock: every two hours from when the
// tables were first opened with `backuprem` set, whatever appraisal opens since.

#include "exchangehome.h"

#include "common/tools.h"
#include "exchange/backuptimer.h"
#include "store/opening.h"

#include <gtest/gtest.h>

using namespace exchange;

namespace {

class Reminder : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        common::registerTool("backuptimer", [this] { backuptimer(home.session); });
        setBackupReminder([this] {
            ++shown;
            return true;
        });
    }
    void TearDown() override
    {
        setBackupReminder(nullptr);
        common::clearTools();
    }
    void openWith(bool backuprem)
    {
        exchangetest::setCompanyFlag(home, "backuprem", backuprem);
        store::use(home.session, home.places);
    }
    // A look of the reminder after the clock moved on by `minutes`.
    int after(int minutes)
    {
        clock.advance(qint64(minutes) * 60'000);
        if (auto *r = dynamic_cast<BackupReminder *>(home.session.gotimer.get()))
            r->check();
        return shown;
    }
    int shown = 0;
};

TEST_F(Reminder, EveryTwoHoursWhateverTheAnswer)
{
    openWith(true);
    ASSERT_NE(dynamic_cast<BackupReminder *>(home.session.gotimer.get()), nullptr);
    EXPECT_EQ(after(119), 0);
    EXPECT_EQ(after(1), 1) << "at two hours";
    EXPECT_EQ(after(60), 1);
    EXPECT_EQ(after(60), 2) << "at four hours";
    EXPECT_EQ(after(60 * 5), 3) << "a machine that slept through periods is reminded once";
}

TEST_F(Reminder, OffArmsNoneAndAnotherAppraisalKeepsThePeriod)
{
    openWith(false);
    EXPECT_FALSE(home.session.gotimer);

    openWith(true);
    EXPECT_EQ(after(60), 0);
    addAppraisal("Smith");
    home.session.global = "Smith";
    store::use(home.session, home.places);
    EXPECT_EQ(after(60), 1) << "two hours from the first opening, not from Smith's";
}

TEST_F(Reminder, AReminderThatCannotShowNowWaitsForTheNextLook)
{
    bool canShow = false;
    setBackupReminder([&] {
        if (canShow)
            ++shown;
        return canShow;
    });
    openWith(true);
    EXPECT_EQ(after(120), 0) << "another window is modal";
    canShow = true;
    EXPECT_EQ(after(1), 1);
    EXPECT_EQ(after(118), 1) << "the period runs on from when it was due";
    EXPECT_EQ(after(1), 2);
}

} // namespace
