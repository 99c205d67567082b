#include "shell/helpers/calendar.h"

#include <gtest/gtest.h>

using shell::helpers::Calendar;

namespace {

TEST(Calendar, MovesKeepTheDayOrTakeTheLastDayOfAShorterMonth)
{
    struct Case {
        const char *guards;
        QDate from;
        void (Calendar::*move)();
        QDate to;
    };
    const Case cases[] = {
        {"31 January, next month, common year", QDate(2023, 1, 31), &Calendar::monthForward, QDate(2023, 2, 28)},
        {"31 January, next month, leap year", QDate(2024, 1, 31), &Calendar::monthForward, QDate(2024, 2, 29)},
        {"29 February plus a year", QDate(2024, 2, 29), &Calendar::yearForward, QDate(2025, 2, 28)},
        {"29 February less a year", QDate(2024, 2, 29), &Calendar::yearBack, QDate(2023, 2, 28)},
        {"31 March, month back", QDate(2024, 3, 31), &Calendar::monthBack, QDate(2024, 2, 29)},
        {"January, month back into December", QDate(2024, 1, 15), &Calendar::monthBack, QDate(2023, 12, 15)},
        {"December, month forward into January", QDate(2023, 12, 31), &Calendar::monthForward, QDate(2024, 1, 31)},
    };
    for (const Case &c : cases) {
        Calendar cal(c.from);
        (cal.*c.move)();
        EXPECT_EQ(cal.focusdate(), c.to) << c.guards;
        EXPECT_EQ(cal.focusButton(), c.to.day() + cal.ndow() - 1) << c.guards;
        EXPECT_FALSE(cal.selecteddate().isValid()) << c.guards << ": moving picks nothing";
    }
}

TEST(Calendar, FillsTheButtonsFromTheFirstWeekday)
{
    // March 2025 has 31 days and starts on a Saturday.
    Calendar cal(QDate(2025, 3, 10));
    EXPECT_EQ(cal.ndow(), 7);
    EXPECT_EQ(cal.ndim(), 31);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(cal.caption(i), " ") << i;
    EXPECT_EQ(cal.caption(7), " 1");
    EXPECT_EQ(cal.caption(15), " 9");
    EXPECT_EQ(cal.caption(16), "10");
    EXPECT_EQ(cal.caption(37), "31") << "the sixth row is reached";
    EXPECT_EQ(cal.caption(38), " ");
    EXPECT_EQ(cal.focusButton(), 16);

    // September 2024 starts on a Sunday, February 2026 has 28 days from a Sunday.
    EXPECT_EQ(Calendar(QDate(2024, 9, 5)).ndow(), 1);
    Calendar feb(QDate(2026, 2, 1));
    EXPECT_EQ(feb.ndim(), 28);
    EXPECT_EQ(feb.caption(28), "28");
    EXPECT_EQ(feb.caption(29), " ");
}

TEST(Calendar, PicksADayButNotABlankButton)
{
    Calendar cal(QDate(2025, 3, 10));
    EXPECT_FALSE(cal.pick(3)) << "a blank button";
    EXPECT_FALSE(cal.selecteddate().isValid());
    EXPECT_EQ(cal.focusdate(), QDate(2025, 3, 10));
    EXPECT_TRUE(cal.pick(cal.focusButton())) << "Enter at once takes the shown date";
    EXPECT_EQ(cal.selecteddate(), QDate(2025, 3, 10));
    EXPECT_TRUE(cal.pick(37));
    EXPECT_EQ(cal.selecteddate(), QDate(2025, 3, 31));
}

TEST(Calendar, TheYearBoxAndTheMonthList)
{
    Calendar cal(QDate(2024, 5, 31));
    EXPECT_FALSE(cal.leaveYearBox("1799")) << "before 1800 the focus stays in the box";
    EXPECT_FALSE(cal.leaveYearBox(""));
    EXPECT_EQ(cal.focusdate(), QDate(2024, 5, 31));
    EXPECT_TRUE(cal.leaveYearBox("2031"));
    EXPECT_EQ(cal.focusdate(), QDate(2031, 5, 31)) << "the same month of 2031";
    cal.chooseMonth(2);
    EXPECT_EQ(cal.focusdate(), QDate(2031, 2, 28));
    cal.chooseMonth(12);
    EXPECT_EQ(cal.focusdate(), QDate(2031, 12, 28)) << "the day that was shown is kept";
    EXPECT_EQ(Calendar::monthEntries().size(), 12);
    EXPECT_EQ(Calendar::monthEntries().at(9), "10-Oct");
    EXPECT_EQ(Calendar::weekdayNames().front(), "Sun");
}

} // namespace
