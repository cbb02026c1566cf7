#include "race/first_fence.h"

#include "game/speakers.h"

namespace turfdash {
namespace {

bool any_runner_in(const GameState& state) {
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        if (state.runners[slot].state == RUNNER_IN) return true;
    }
    return false;
}

}  // namespace

void first_fence_incident(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    console.set_colour(BRODEN);
    console.print_text("BRODEN ASHMEAD: ");
    // With nobody left in (an empty field, or every runner already out) there is no one to put
    // out, and the draw below would never end.
    if (game.random.one_in(4) || !any_runner_in(state)) {
        console.print_text("All horses back.");
        console.end_line();
        return;
    }
    int slot = game.random.upto(state.runner_count);
    while (state.runners[slot].state == RUNNER_OUT) slot = game.random.upto(state.runner_count);
    console.print_text(state.runner_horse(slot).name);
    console.print_text(" jumped first fence and is disqualified.");
    console.end_line();
    state.runners[slot].state = RUNNER_OUT;
}

}  // namespace turfdash
