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

// What a race of each kind is: where the finish is, how big and hard a race it is, whose meeting
// (in its two parts: up to the entries, then the race).
struct RaceValues {
    RaceKind kind;
    int finish_column;
    int race_grade;
    void (*take_entries)(Game&);
    void (*run_race)(Game&);
};

constexpr std::array<RaceValues, 3> RACE_KINDS = {{
    {RaceKind::ordinary, 30, 0, take_ordinary_entries, run_ordinary_race},
    {RaceKind::trophy, 32, 2, take_trophy_entries, run_trophy_race},
    {RaceKind::national, 35, 3, take_national_entries, run_national_race},
}};

const RaceValues& race_values(RaceKind kind) {
    for (const RaceValues& values : RACE_KINDS) {
        if (values.kind == kind) return values;
    }
    return RACE_KINDS.front();
}

using Stage = SavePoint::Stage;

// Each meeting of the season in order, at its start, once its entries are in and once its race
// is run; then the end of the season.
constexpr Stage MEETING_STAGES[] = {Stage::meeting, Stage::entered, Stage::raced};
constexpr int SAVE_POINT_COUNT = RACES_IN_A_GAME * std::size(MEETING_STAGES) + 1;

std::array<SavePoint, SAVE_POINT_COUNT> save_points() {
    std::array<SavePoint, SAVE_POINT_COUNT> points{};
    std::size_t at = 0;
    for (int year = 1; year <= YEARS_IN_A_GAME; ++year) {
        for (int race = 1; race <= RACES_PER_YEAR; ++race) {
            for (const Stage stage : MEETING_STAGES) points[at++] = {year, race, stage};
        }
    }
    points[at] = {YEARS_IN_A_GAME, RACES_PER_YEAR, Stage::end_of_season};
    return points;
}

const RaceValues& this_race(const GameState& state) {
    return race_values(scheduled_race(state.race_number).kind);
}

void set_race_values(GameState& state, const RaceValues& race) {
    state.finish_column = race.finish_column;
    state.race_grade = race.race_grade;
}

// A meeting from its start to the stable boy's last answer.
void start_meeting(Game& game) {
    prepare_race(game);
    const RaceValues& race = this_race(game.state);
    set_race_values(game.state, race);
    race.take_entries(game);
}

// The meeting from its entries to the race's result.
void run_meeting_race(Game& game) {
    const RaceValues& race = this_race(game.state);
    set_race_values(game.state, race);
    race.run_race(game);
}

// What follows the save point once the race's result is shown: the space bar, and after the
// last race of a year the fitness the horses get back and, but in the last year, the standings.
// A game carried on from that save point begins after the space bar.
void end_of_race(Game& game, bool carried_on_here) {
    GameState& state = game.state;
    if (!carried_on_here) {
        game.console.end_line();
        press_space(game.console);
    }
    if (state.race_number < RACES_PER_YEAR) return;
    recover_fitness(state, game.random, YEAR_END_BONUS);
    if (state.year < YEARS_IN_A_GAME) show_year_end_standings(game);
}

}  // namespace

void run_season(Game& game, RecordFolder& folder, SavedGameKeeper& keeper,
                std::optional<SavePoint> carried_on_from) {
    GameState& state = game.state;
    if (carried_on_from && carried_on_from->stage == Stage::results) {
        finish_game(game, folder, keeper);
        return;
    }
    const std::array<SavePoint, SAVE_POINT_COUNT> points = save_points();
    const auto from =
        std::find(points.begin(), points.end(), carried_on_from.value_or(points.front()));
    for (auto point = from; point != points.end(); ++point) {
        if (point->stage == Stage::end_of_season) {
            keeper.save(game, *point);
            break;
        }
        state.year = point->year;
        state.race_number = point->race_number;
        keeper.save(game, *point);
        switch (point->stage) {
            case Stage::meeting:
                start_meeting(game);
                break;
            case Stage::entered:
                run_meeting_race(game);
                break;
            case Stage::raced:
                end_of_race(game, point == from && carried_on_from.has_value());
                break;
            case Stage::end_of_season:
            case Stage::results:
                break;
        }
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
