/*
 * Checks the constants worked out from the schedule table against plain numbers, so a change to
 * the table that moves a race or alters a margin shows up here.
 */
#include "game/schedule.h"

#include <gtest/gtest.h>

namespace turfdash {
namespace {

int races_of(RaceKind kind) {
    int races = 0;
    for (const ScheduledRace& race : SCHEDULE) races += race.kind == kind ? 1 : 0;
    return races;
}

TEST(ScheduleTest, EveryYearHasThreeOrdinaryRacesThenOneTrophyAndOneNational) {
    EXPECT_EQ(3, races_of(RaceKind::ordinary));
    EXPECT_EQ(1, races_of(RaceKind::trophy));
    EXPECT_EQ(1, races_of(RaceKind::national));
    EXPECT_EQ(3, TROPHY_RACE_NUMBER);
    EXPECT_EQ(5, NATIONAL_RACE_NUMBER);
    EXPECT_EQ(RaceKind::national, scheduled_race(RACES_PER_YEAR).kind);
    EXPECT_EQ(15, RACES_IN_A_GAME);
}

TEST(ScheduleTest, OnlyTheOrdinaryRacesSetTheMargin) {
    constexpr int MARGINS[] = {2, 4, KEEPS_MARGIN, 5, KEEPS_MARGIN};
    for (int race_number = 1; race_number <= RACES_PER_YEAR; ++race_number) {
        const ScheduledRace& race = scheduled_race(race_number);
        EXPECT_EQ(MARGINS[race_number - 1], race.entry_margin) << race_number;
        // Both sides are true or false, so this fails for an ordinary race without a margin as
        // well as for a trophy or national with one.
        EXPECT_EQ(race.kind == RaceKind::ordinary, race.entry_margin != KEEPS_MARGIN)
            << race_number;
    }
    EXPECT_EQ(5, HIGHEST_MARGIN);
}

}  // namespace
}  // namespace turfdash
