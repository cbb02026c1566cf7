#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "records/game_results.h"
#include "records/record_folder.h"
#include "records/saved_game.h"

namespace turfdash {

// Whether a game's results travel with its saved game: then the folder's saved game is this
// game's, saved at its results, and keeps how far they have got into each record file.
enum class ResultsJournal { none, saved_game };

// How saving a game's results went.
struct RecordsKept {
    std::vector<std::string> told;  // the lines to tell the player; none when all went well
    bool all_in = true;             // both files hold this game's results
};

// Saves one game's results at the end of the game, each result into the records exactly once.
// In one change of the folder's records it first settles the saved game of any game stopped
// while it wrote its results (what it wrote is found by its digest in the files), then reads both
// files as they stand now (another game may have saved since this one started), adds this game's
// champions to that roll and offers its results to that hall of fame, writes the roll and then
// the hall, and ends the change. The state's tables become the merged ones, for the screens that
// follow.
// With the saved game as journal, the results still waiting are taken from it, it is told which
// bytes each file is about to get before a file is touched, and once both files hold them it is
// removed (or, where it cannot be, marked as done); a file not saved leaves them waiting there,
// for the next game to offer.
// The lines told name each file not saved, in plain words, and each damaged file kept aside, by
// the name it is kept under.
RecordsKept keep_game_records(GameState& state, const GameResults& results, RecordFolder& folder,
                              ResultsJournal journal = ResultsJournal::none);

// Whether a game's results are all in the records, as `progress` and the files now say.
bool results_in_records(const RecordFolder& folder, RecordingProgress progress);

// Settles the saved game of a game stopped while it wrote its results into the records: for each
// file it was writing, whether the file holds what it wrote. Callers hold the change of the
// records. Returns the folder's saved game as it then stands, when it is one saved at its results.
std::optional<SavedGame> settle_results_on_their_way(const RecordFolder& folder);

}  // namespace turfdash
