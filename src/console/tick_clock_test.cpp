/*
 * Fixed times of day are checked against their ticks, then the wait to the next tick is checked by
 * looking just before and just after the change.
 */
#include "console/tick_clock.h"

#include <gtest/gtest.h>

namespace turfdash {
namespace {

TEST(TickClockTest, TicksCountFromLocalMidnight) {
    std::tm noon{};
    noon.tm_hour = 12;
    EXPECT_EQ(43200.5, seconds_of_day(noon, 500'000'000));

    const struct {
        double seconds;
        long tick;
    } cases[] = {
        {0.0, 0},
        {0.0549, 0},
        {0.0550, 1},
        {1.0, 18},
        {60.0, 1092},
        {43200.0, 786520},
        {86399.9, TICKS_PER_DAY - 1},
        {86399.999, TICKS_PER_DAY - 1},  // past the last whole tick of the day
        {86400.5, TICKS_PER_DAY - 1},    // a leap second
    };
    // A tick lasts about 0.05493 s, so 0.0549 and 0.0550 lie on either side of the first change.
    for (const auto& c : cases) EXPECT_EQ(c.tick, tick_at(c.seconds)) << c.seconds;
}

TEST(TickClockTest, NextTickIsWhereTheTickChanges) {
    for (double seconds : {0.0, 0.03, 1.0, 12345.678, 43200.0}) {
        const double wait = seconds_to_next_tick(seconds);
        EXPECT_GT(wait, 0) << seconds;
        EXPECT_LE(wait, 1 / TICKS_PER_SECOND + 1e-9) << seconds;
        // The small margins keep rounding from deciding the result: just past the wait the tick is
        // one higher, and a microsecond before its end it is still the old one.
        EXPECT_EQ(tick_at(seconds) + 1, tick_at(seconds + wait + 1e-9)) << seconds;
        EXPECT_EQ(tick_at(seconds), tick_at(seconds + wait - 1e-6)) << seconds;
    }
    // The last tick of the day lasts until midnight.
    EXPECT_NEAR(0.05, seconds_to_next_tick(86399.95), 1e-9);
}

}  // namespace
}  // namespace turfdash
