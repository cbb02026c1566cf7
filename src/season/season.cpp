#include "season/season.h"

#include <array>
#include <utility>

#include "console/pauses.h"
#include "meetings/national_meeting.h"
#include "meetings/ordinary_meeting.h"
#include "meetings/trophy_meeting.h"
#include "race/entries.h"
#include "race/result.h"
#include "records/standings.h"
#include "season/finish_game.h"

namespace turfdash {
namespace {

constexpr int YEARS_IN_A_GAME = 3;
constexpr int RACES_PER_YEAR = 5;
constexpr int JOCKEY_SWAPS = 7;
// Only these horses swap jockeys, so jockeys 21 to 25 sometimes ride and 26 to 40 never do.
constexpr int SHUFFLED_HORSES = 25;
constexpr int YEAR_END_BONUS = 2;
constexpr int KEEPS_MARGIN = 0;

// What a race of each kind is: where the finish is, how big and hard a race it is, whose meeting.
struct RaceValues {
    RaceKind kind;
    int finish_column;
    int race_grade;
    void (*hold_meeting)(Game&);
};

constexpr std::array<RaceValues, 3> RACE_KINDS = {{
    {RaceKind::ordinary, 30, 0, hold_ordinary_meeting},
    {RaceKind::trophy, 32, 2, hold_trophy_meeting},
    {RaceKind::national, 35, 3, hold_national_meeting},
}};

// The races of every year in order, with the fitness a computer owner wants in hand before an
// ordinary race; the trophy and the national leave the margin as it was.
struct ScheduledRace {
    RaceKind kind;
    int entry_margin;
};

constexpr std::array<ScheduledRace, RACES_PER_YEAR> SCHEDULE = {{
    {RaceKind::ordinary, 2},
    {RaceKind::ordinary, 4},
    {RaceKind::trophy, KEEPS_MARGIN},
    {RaceKind::ordinary, 5},
    {RaceKind::national, KEEPS_MARGIN},
}};

const ScheduledRace& scheduled_race(int race_number) {
    return SCHEDULE.at(static_cast<std::size_t>(race_number - 1));
}

const RaceValues& race_values(RaceKind kind) {
    for (const RaceValues& values : RACE_KINDS) {
        if (values.kind == kind) return values;
    }
    return RACE_KINDS.front();
}

}  // namespace

void run_season(Game& game) {
    FolderLock lock(".");
    run_season(game, lock);
}

void run_season(Game& game, RecordLock& lock) {
    GameState& state = game.state;
    state.year_count = YEARS_IN_A_GAME;
    for (int year = 1; year <= state.year_count; ++year) {
        state.year = year;
        for (int race_number = 1; race_number <= RACES_PER_YEAR; ++race_number) {
            state.race_number = race_number;
            prepare_race(game);
            const RaceValues& race = race_values(scheduled_race(race_number).kind);
            state.finish_column = race.finish_column;
            state.race_grade = race.race_grade;
            race.hold_meeting(game);
            game.console.end_line();
            press_space(game.console);
        }
        recover_fitness(state, game.random, YEAR_END_BONUS);
        if (state.year < state.year_count) show_year_end_standings(game);
    }
    finish_game(game, lock);
}

void prepare_race(Game& game) {
    GameState& state = game.state;
    for (Horse& horse : state.horses) horse.entered = false;
    for (RunnerSlot& slot : state.runners) slot.state = RUNNER_IN;
    shuffle_jockeys(state, game.random);
    state.runner_count = 0;
    const int margin = scheduled_race(state.race_number).entry_margin;
    if (margin != KEEPS_MARGIN) state.entry_margin = margin;
}

void shuffle_jockeys(GameState& state, Random& random) {
    for (int swap = 0; swap < JOCKEY_SWAPS; ++swap) {
        const int a = random.upto(SHUFFLED_HORSES);
        int b = a;
        while (b == a) b = random.upto(SHUFFLED_HORSES);
        std::swap(state.horses[a].jockey, state.horses[b].jockey);
    }
}

}  // namespace turfdash
