/*
 * Runs a race from card to payout. `run_race` shows the card, lets the national make its start,
 * and either cancels a short field or draws the track and repeats steps until the race is over. A
 * step moves runners by a draw against their fitness and records finishers in one `Placing`, which
 * helps decide when to stop and is then read out and settled. Columns carry over from step to
 * step, so the track, which resets them, must be drawn before the first one.
 */
#include "race/race.h"

#include "console/colours.h"
#include "console/pauses.h"
#include "game/schedule.h"
#include "game/speakers.h"
#include "race/national_start.h"
#include "race/race_card.h"
#include "race/race_words.h"
#include "race/result.h"

namespace turfdash {
namespace {

constexpr int STRIDE_DRAW = 200;
constexpr int CANCELLATION_BONUS = 8;
// A race is run only with at least three runners more than its grade.
constexpr int RUNNERS_BEYOND_GRADE = 3;

constexpr char FINISH_MARKER[] = "\xE8";
constexpr char HORSE[] = " \xD6";  // the blank wipes the horse of the step before
constexpr int FINISH_COLOUR = WHITE;
constexpr int PLAYER_HORSE_COLOUR = LIGHT_RED;
constexpr int COMPUTER_HORSE_COLOUR = LIGHT_GREY;

bool holds_place(const Placing& placing, int slot) {
    for (int place = 1; place <= PLACES; ++place) {
        if (placing[place] == slot) return true;
    }
    return false;
}

void cancel_race(Game& game) {
    Console& console = game.console;
    console.set_colour(BRODEN);
    console.print_text("BRODEN ASHMEAD: Race cancelled!! Too few horses!!!");
    console.end_line();
    line_pause(console);
    recover_fitness(game.state, game.random, CANCELLATION_BONUS);
}

void draw_track(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    console.clear_screen();
    console.set_colour(FINISH_COLOUR);
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        console.move_cursor(slot, state.finish_column);
        console.print_text(FINISH_MARKER);
        console.end_line();
        state.runners[slot].column = START_COLUMN;
    }
}

}  // namespace

void place_finisher(Placing& placing, int slot) {
    // Finished runners come here again in the later steps, so one that holds a place must not take
    // a second.
    if (holds_place(placing, slot)) return;
    for (int place = 1; place <= PLACES; ++place) {
        if (placing[place] == 0) {
            placing[place] = slot;
            return;
        }
    }
}

bool can_still_finish(const GameState& state, int slot) {
    const RunnerSlot& runner = state.runners[slot];
    return runner.state == RUNNER_IN && runner.column < state.finish_column &&
           state.horses[runner.horse].fitness > 1;
}

bool race_is_over(const GameState& state, const Placing& placing) {
    // Places fill from first down, so a filled deciding place means those before it are filled
    // too.
    if (placing[deciding_place(state.race_grade)] != 0) return true;
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        if (can_still_finish(state, slot)) return false;
    }
    return true;
}

void run_race_step(Game& game, Placing& placing) {
    GameState& state = game.state;
    Console& console = game.console;
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        RunnerSlot& runner = state.runners[slot];
        const Horse& horse = state.horses[runner.horse];
        // Drawn before any check, so a runner that is out or finished uses up a draw as well. A
        // fitness of 100 moves on draws 1 to 99.
        const int draw = game.random.upto(STRIDE_DRAW);
        if (horse.fitness > draw && runner.column < state.finish_column &&
            runner.state == RUNNER_IN) {
            ++runner.column;
        }
        console.set_colour(state.is_human_owner(horse.owner) ? PLAYER_HORSE_COLOUR
                                                             : COMPUTER_HORSE_COLOUR);
        // Starting one column left puts the blank over the old horse: after a move from 2 to 3,
        // column 2 is wiped and 3 shows the horse.
        console.move_cursor(slot, runner.column - 1);
        console.print_text(HORSE);
        console.end_line();
        if (runner.column >= state.finish_column) place_finisher(placing, slot);
    }
}

void run_race(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    console.clear_screen();
    Placing placing;

    show_race_card(game);
    if (state.race_number == NATIONAL_RACE_NUMBER) start_national(game);
    // Grade 2 needs five runners. Those marked out still count here.
    if (state.runner_count < state.race_grade + RUNNERS_BEYOND_GRADE) {
        cancel_race(game);
        return;
    }

    draw_track(game);
    RaceWords words;
    console.tell(RaceWords::start(state));
    bool race_over = false;
    while (!race_over) {
        run_race_step(game, placing);
        if (const std::string told = words.after_step(state); !told.empty()) console.tell(told);
        // Checked after the step, so even a field that cannot move gets one step and one tick.
        race_over = race_is_over(state, placing);
        tick_pause(console);
    }
    console.tell(RaceWords::finish(state, placing));
    press_space(console);
    settle_race(game, placing);
}

}  // namespace turfdash
