#include "common/clock.h"

#include <gtest/gtest.h>

namespace common {
namespace {

const QDateTime start(QDate(2024, 3, 31), QTime(23, 59, 59, 500));

TEST(FixedClock, AdvancesByMillisecondsAcrossDayAndMonth)
{
    FixedClock fixed(start);
    EXPECT_EQ(fixed.now(), start);
    fixed.advance(499);
    EXPECT_EQ(fixed.now(), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999)));
    fixed.advance(1);
    EXPECT_EQ(fixed.now(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    fixed.advance(-1000);
    EXPECT_EQ(fixed.now(), start.addMSecs(-500));

    const QDateTime later(QDate(2025, 1, 1), QTime(9, 0));
    fixed.set(later);
    EXPECT_EQ(fixed.now(), later);
}

TEST(CurrentClock, InstalledClockIsUsedAndNullptrRestoresSystemTime)
{
    FixedClock fixed(start);
    Clock *previous = setClock(&fixed);
    EXPECT_EQ(clock().now(), start);
    fixed.advance(60'000);
    EXPECT_EQ(clock().now(), start.addSecs(60));

    setClock(nullptr);
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock().now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());
    setClock(previous);
}

} // namespace
} // namespace common
