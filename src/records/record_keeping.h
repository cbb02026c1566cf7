#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "records/record_folder.h"

namespace turfdash {

// What one game adds to the records: its champions for the roll of honour, in player order,
// and every player's result offered to the hall of fame.
struct GameResults {
    std::vector<ChampionEntry> champions;
    std::vector<FameEntry> offers;
};

// Saves one game's results at the end of the game. In one change of the folder's records it reads
// both files as they stand now (another game may have saved since this one started), adds this
// game's champions to that roll and offers its results to that hall of fame, writes the roll and
// then the hall (the roll only grows, so a kill between the two loses nothing a later game cannot
// still show) and ends the change. The state's tables become the merged ones, for the screens that
// follow. Returns the lines to tell the player: each file not saved, in plain words, and each
// damaged file kept aside, by the name it is kept under. None when all went well.
std::vector<std::string> keep_game_records(GameState& state, const GameResults& results,
                                           RecordFolder& folder);

}  // namespace turfdash
