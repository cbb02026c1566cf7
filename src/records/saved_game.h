#pragma once

#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/random.h"

namespace turfdash {

inline constexpr const char* SAVED_GAME_FILE = "HOOFBEAT.SAV";

// Where a game was saved: at the start of the meeting of `year` and `race_number`, or, with
// `end_of_season`, after the last race and before the prize money results.
struct SavePoint {
    int year = 1;
    int race_number = 1;
    bool end_of_season = false;
    bool operator==(const SavePoint&) const = default;
};

// A game as its save point held it. The record tables are not part of it: they are read afresh
// from their own files whenever a game starts.
struct SavedGame {
    GameState state;
    Random::State random{};
    SavePoint point;
};

// The saved game as plain text, one item to a line, the first line naming the format's version.
std::string saved_game_bytes(const GameState& state, const Random& random, const SavePoint& point);

struct SavedGameReading {
    enum class Status { read, damaged, other_version };
    Status status = Status::damaged;
    SavedGame game;
    std::string problem;  // for a damaged file: what is wrong with it, in a few words
};

// Reads a saved game, checking every value against what a game can hold: a file that reads is
// one the game can carry on with to its end.
SavedGameReading read_saved_game(std::string_view bytes);

}  // namespace turfdash
