#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "game/game.h"

namespace turfdash {

struct SeatedPlayer {
    std::string_view name;
    std::string_view first_horse;
    std::string_view second_horse;
};

// Sits the human players down as start-up would: their names and their horses' names, the
// computer owners after them, and every horse given to its owner.
inline void seat_players(GameState& state, std::initializer_list<SeatedPlayer> players) {
    state.player_count = static_cast<int>(players.size());
    seed_computer_owners(state);
    int k = 0;
    for (const SeatedPlayer& player : players) {
        ++k;
        state.owners[k].name = player.name;
        state.horses[2 * k - 1].name = player.first_horse;
        state.horses[2 * k].name = player.second_horse;
    }
    assign_horse_owners(state);
}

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

// The first seed whose first draw of 1 to n comes up `value`.
inline std::uint64_t seed_drawing_first(int n, int value) {
    for (std::uint64_t seed = 1;; ++seed) {
        if (Random(seed).upto(n) == value) return seed;
    }
}

// Runs the game until it returns or its keys run out.
inline void run_until_input_ends(const std::function<void()>& play) {
    try {
        play();
    } catch (const GameInterrupted&) {
    }
}

}  // namespace turfdash
