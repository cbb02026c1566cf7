#include "season/season.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/pauses.h"
#include "game/schedule.h"
#include "meetings/national_meeting.h"
#include "meetings/ordinary_meeting.h"
#include "meetings/trophy_meeting.h"
#include "race/entries.h"
#include "race/result.h"
#include "season/finish_game.h"
#include "season/standings.h"

namespace turfdash {
namespace {

constexpr int JOCKEY_SWAPS = 7;
// Only these horses swap jockeys, so jockeys 21 to 25 sometimes ride and 26 to 40 never do.
constexpr int SHUFFLED_HORSES = 25;
constexpr int YEAR_END_BONUS = 2;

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

const RaceValues& race_values(RaceKind kind) {
    for (const RaceValues& values : RACE_KINDS) {
        if (values.kind == kind) return values;
    }
    return RACE_KINDS.front();
}

// Every meeting of the season in order, then the end of the game.
constexpr int SAVE_POINT_COUNT = YEARS_IN_A_GAME * RACES_PER_YEAR + 1;

std::array<SavePoint, SAVE_POINT_COUNT> save_points() {
    std::array<SavePoint, SAVE_POINT_COUNT> points{};
    std::size_t at = 0;
    for (int year = 1; year <= YEARS_IN_A_GAME; ++year) {
        for (int race = 1; race <= RACES_PER_YEAR; ++race) points[at++] = {year, race, false};
    }
    points[at] = {YEARS_IN_A_GAME, RACES_PER_YEAR, true};
    return points;
}

void run_meeting(Game& game) {
    GameState& state = game.state;
    prepare_race(game);
    const RaceValues& race = race_values(scheduled_race(state.race_number).kind);
    state.finish_column = race.finish_column;
    state.race_grade = race.race_grade;
    race.hold_meeting(game);
    game.console.end_line();
    press_space(game.console);
}

}  // namespace

void run_season(Game& game, RecordFolder& folder, SavedGameKeeper& keeper,
                std::optional<SavePoint> carried_on_from) {
    GameState& state = game.state;
    const std::array<SavePoint, SAVE_POINT_COUNT> points = save_points();
    const auto from =
        std::find(points.begin(), points.end(), carried_on_from.value_or(points.front()));
    for (auto point = from; point != points.end(); ++point) {
        if (!point->end_of_season) {
            state.year = point->year;
            state.race_number = point->race_number;
        }
        keeper.save(game, *point);
        if (point->end_of_season) break;
        run_meeting(game);
        if (state.race_number < RACES_PER_YEAR) continue;
        recover_fitness(state, game.random, YEAR_END_BONUS);
        if (state.year < YEARS_IN_A_GAME) show_year_end_standings(game);
    }
    finish_game(game, folder, keeper);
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
