#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/game.h"
#include "scratch_folder.h"
#include "scripted_players.h"
#include "season/season.h"
#include "season/start_up.h"
#include "test_files.h"

namespace turfdash {

// The keys of start-up: the rules' Return, the number of players, every name.
inline std::string setup_keys(int players) {
    std::string keys = "\r" + std::to_string(players) + "\r";
    for (int k = 1; k <= players; ++k) {
        const std::string n = std::to_string(k);
        keys += "Player " + n + "\rFirst " + n + "\rSecond " + n + "\r";
    }
    return keys;
}

// A whole game from start-up to the end of the season on the scripted console, its records in the
// current directory and no saved game kept. The clock tick at start-up seeds the game, so a tick
// gives the same game every time.
struct WholeGame {
    WholeGame(int players, long tick, Answers answers)
        : WholeGame(setup_keys(players), tick, answers) {}
    // A game whose start-up is typed as `keys`.
    WholeGame(const std::string& keys, long tick, Answers answers) : backend(keys) {
        backend.set_tick(tick);
        this->players.answers = answers;
    }
    void play() {
        SavedGameKeeper keeper(folder);
        start_up(game, folder, keeper);
        run_season(game, folder, keeper);
    }
    ClockLimit backend;
    Console console{backend};
    GameState state = new_game_state();
    Random random;
    Game game{state, console, random};
    ScriptedPlayers players;
    ScratchFolder folder{std::filesystem::current_path(), RecordFolder::SavedGameHold::none};
};

// Runs in a directory of its own, so the record files of a game land nowhere else.
struct InScratchDirectory {
    InScratchDirectory() { scratch.enter(); }
    ScratchDirectory scratch;
};

}  // namespace turfdash
