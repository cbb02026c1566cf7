#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/random.h"
#include "records/game_results.h"

namespace turfdash {

inline constexpr const char* SAVED_GAME_FILE = "HOOFBEAT.SAV";

// Where a game was saved, in the meeting of `year` and `race_number`.
struct SavePoint {
    enum class Stage {
        meeting,        // at its start
        entered,        // once the stable boy has every answer
        raced,          // once the race's result has been shown
        end_of_season,  // after the last race, before the prize money results
        results,        // once the results are known, on their way into the records
    };
    int year = 1;
    int race_number = 1;
    Stage stage = Stage::meeting;
    bool operator==(const SavePoint&) const = default;
};

// A game as its save point held it. The record tables are not part of it: they are read afresh
// from their own files whenever a game starts. A game saved at its results holds them too.
struct SavedGame {
    GameState state;
    Random::State random{};
    SavePoint point;
    std::optional<ResultsOnTheirWay> results;
};

// The saved game as plain text, one item to a line, the first line naming the format's version.
// `results` are written for the results' save point only.
std::string saved_game_bytes(const GameState& state, const Random& random, const SavePoint& point,
                             const ResultsOnTheirWay* results = nullptr);
std::string saved_game_bytes(const SavedGame& game);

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
