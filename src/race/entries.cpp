/*
 * Decides which horses run in the coming race and lists them in horse order. The players' horses
 * are put to them as questions, and the rest go through a rule chosen by the kind of race. A horse
 * that runs is added by enter_horse to the runner list in GameState. Nothing here empties that
 * list or clears the entered flags, so both must be reset before each race.
 */
#include "race/entries.h"

#include <algorithm>

#include "console/colours.h"
#include "game/answers.h"

namespace turfdash {
namespace {

bool is_special_owner(const Owner& owner) {
    return std::find(SPECIAL_OWNERS.begin(), SPECIAL_OWNERS.end(), owner.name) !=
           SPECIAL_OWNERS.end();
}

}  // namespace

void take_entries(Game& game, RaceKind kind) {
    GameState& state = game.state;
    for (int h = 1; h <= RACING_HORSES; ++h) {
        // Players own the lowest numbers, two horses each: with one player horses 1 and 2 are
        // asked about, with ten players all 20 are.
        if (h <= 2 * state.player_count) {
            ask_stable_boy(game, h);
            continue;
        }
        switch (kind) {
            case RaceKind::ordinary:
                decide_ordinary_entry(state, h);
                break;
            case RaceKind::trophy:
                decide_trophy_entry(state, h);
                break;
            case RaceKind::national:
                decide_national_entry(state, h);
                break;
        }
    }
}

void ask_stable_boy(Game& game, int horse) {
    Console& console = game.console;
    const GameState& state = game.state;
    const Horse& asked = state.horses[horse];

    console.set_colour(LIGHT_RED);
    console.end_line();
    console.print_text("STABLE BOY: ");
    console.print_text(asked.name);
    console.print_text(" is at ");
    console.print_number(asked.fitness);
    console.print_text("% fitness.");
    console.end_line();
    console.print_text(state.owners[asked.owner].name);
    console.print_text(", should he run in the ");
    console.print_text(state.race_name);
    console.print_text("?");
    console.end_line();

    console.set_colour(LIGHT_GREY);
    const std::string answer =
        console.read_line("Yes: Just press [ENTER]. No: Type N and press [ENTER]:", false);
    // Anything not recognised as a no enters the horse, an empty line included.
    if (!answered_no(answer)) enter_horse(game.state, horse);
}

void decide_ordinary_entry(GameState& state, int horse) {
    const Horse& candidate = state.horses[horse];
    const Owner& owner = state.owners[candidate.owner];
    const int fitness = candidate.fitness;

    // The two shrewdest owners keep their second horse at home until it is nearly fresh.
    if (is_special_owner(owner) && fitness < 98 && horse % 2 == 0) return;
    // Weaker owners save a tired horse for later when the second race already has a field.
    if (owner.rating < 70 && state.race_number == 2 && fitness < 85 && state.runner_count >= 3) {
        // This depends on the horses decided earlier: in race 2 with a margin of 4, an owner rated
        // 64 would run a horse at 84, but not once three are in.
        return;
    }
    // An owner rated 84 with a margin of 2 runs a horse at 86 and rests it at 85.
    if (fitness >= owner.rating + state.entry_margin) enter_horse(state, horse);
}

void decide_trophy_entry(GameState& state, int horse) {
    const Horse& candidate = state.horses[horse];
    if (candidate.fitness >= state.owners[candidate.owner].rating) enter_horse(state, horse);
}

void decide_national_entry(GameState& state, int horse) {
    const Horse& candidate = state.horses[horse];
    const int rating = state.owners[candidate.owner].rating;
    // The floor of 66 matters for owners rated below 76: a rating of 64 would otherwise let a
    // horse run at 54.
    const bool fit_enough = candidate.fitness >= rating - 10 && candidate.fitness >= 66;
    // Nobody stays at home for the last national of the game.
    if (fit_enough || state.year == YEARS_IN_A_GAME) enter_horse(state, horse);
}

void enter_horse(GameState& state, int horse) {
    // Counted up first, so slots start at 1 and runner_count is also the last used slot. Entering
    // a horse twice would give it two slots.
    ++state.runner_count;
    state.horses[horse].entered = true;
    state.runners[state.runner_count].horse = horse;
}

}  // namespace turfdash
