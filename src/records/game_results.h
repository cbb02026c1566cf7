#pragma once

#include <cstdint>
#include <vector>

#include "game/game_state.h"

namespace turfdash {

// What one game adds to the records: its champions for the roll of honour, in player order,
// and every player's result offered to the hall of fame.
struct GameResults {
    std::vector<ChampionEntry> champions;
    std::vector<FameEntry> offers;
    bool operator==(const GameResults&) const = default;
};

// How far one game's results have gone into one record file. A game's saved game keeps it for
// each file, so that a game stopped at any moment of its save, and carried on, neither loses its
// results nor writes them twice.
struct RecordingStage {
    enum class Step {
        waiting,  // not in the file yet
        writing,  // being written: the file holds them once it holds the bytes of `digest`
        in,       // in the file
    };
    Step step = Step::waiting;
    std::uint64_t digest = 0;
    bool operator==(const RecordingStage&) const = default;
};

struct RecordingProgress {
    RecordingStage roll;
    RecordingStage hall;
    bool all_in() const {
        return roll.step == RecordingStage::Step::in && hall.step == RecordingStage::Step::in;
    }
    bool operator==(const RecordingProgress&) const = default;
};

// A game's results on their way into the records.
struct ResultsOnTheirWay {
    GameResults results;
    RecordingProgress progress;
    bool operator==(const ResultsOnTheirWay&) const = default;
};

}  // namespace turfdash
