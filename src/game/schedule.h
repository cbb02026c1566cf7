#pragma once

#include <array>
#include <cstddef>

namespace turfdash {

// The season: three years of five races, always in the same order of race kinds.
inline constexpr int YEARS_IN_A_GAME = 3;
inline constexpr int RACES_PER_YEAR = 5;
inline constexpr int RACES_IN_A_GAME = YEARS_IN_A_GAME * RACES_PER_YEAR;

enum class RaceKind { ordinary, trophy, national };

// The fitness a computer owner wants in hand beyond his rating before an ordinary race; the
// trophy and the national leave the margin as the race before them set it.
inline constexpr int KEEPS_MARGIN = 0;

struct ScheduledRace {
    RaceKind kind;
    int entry_margin;
};

// The races of every year in order.
// clang-format off
inline constexpr std::array<ScheduledRace, RACES_PER_YEAR> SCHEDULE = {{
    {RaceKind::ordinary, 2},
    {RaceKind::ordinary, 4},
    {RaceKind::trophy,   KEEPS_MARGIN},
    {RaceKind::ordinary, 5},
    {RaceKind::national, KEEPS_MARGIN},
}};
// clang-format on

constexpr const ScheduledRace& scheduled_race(int race_number) {
    return SCHEDULE.at(static_cast<std::size_t>(race_number - 1));
}

// The first race of `kind` in a year: the trophy and the national are run once a year.
constexpr int race_number_of(RaceKind kind) {
    for (int race_number = 1; race_number <= RACES_PER_YEAR; ++race_number) {
        if (scheduled_race(race_number).kind == kind) return race_number;
    }
    return 0;
}

inline constexpr int TROPHY_RACE_NUMBER = race_number_of(RaceKind::trophy);
inline constexpr int NATIONAL_RACE_NUMBER = race_number_of(RaceKind::national);

constexpr int highest_entry_margin() {
    int highest = KEEPS_MARGIN;
    for (const ScheduledRace& race : SCHEDULE) {
        if (race.entry_margin > highest) highest = race.entry_margin;
    }
    return highest;
}

inline constexpr int HIGHEST_MARGIN = highest_entry_margin();

}  // namespace turfdash
