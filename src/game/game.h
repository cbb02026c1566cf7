#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/random.h"

namespace turfdash {

// What every rule of the game works on: the state, the console (screen, keys, clock, sound) and
// the one source of chance. Nothing is global, so a test can run a whole game on a scripted
// console with a fixed seed.
struct Game {
    GameState& state;
    Console& console;
    Random& random;
};

}  // namespace turfdash
