#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/game.h"

namespace turfdash {

// A game on the scripted console: keys from a script, a virtual clock, a fixed seed.
struct ScriptedGame {
    explicit ScriptedGame(std::string_view keys = "", std::uint64_t seed = 1)
        : backend(keys), console(backend), random(seed), game{state, console, random} {}

    // Screen row `row` as text, trailing blanks cut.
    std::string row(int row) const { return console.screen().row_text(row); }
    int colour(int row, int column) const { return console.screen().at(row, column).colour; }

    ScriptedBackend backend;
    Console console;
    GameState state = new_game_state();
    Random random;
    Game game;
};

}  // namespace turfdash
