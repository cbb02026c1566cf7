#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "disk/problem.h"
#include "game/game.h"
#include "records/record_folder.h"
#include "records/saved_game.h"

namespace turfdash {

// The folder's saved game, as this game keeps it. Only the game that holds the folder's saved
// game keeps one; any other game started meanwhile keeps none and leaves it alone.
class SavedGameKeeper {
public:
    explicit SavedGameKeeper(RecordFolder& folder);

    bool keeps_saves() const { return keeps_saves_; }

    // Another game is being played in the folder and holds its saved game.
    bool is_beside_another_game() const { return beside_another_game_; }
    // The folder has nowhere to keep a game in progress.
    bool has_no_place() const { return file_.empty(); }

    // The saved game there is, read and checked; nothing when there is none.
    std::optional<SavedGameReading> read() const;
    // Why the saved game there is the player's to keep as it is, if it is (a link another user put
    // there, a write-protected file): then no game may write or remove it.
    Problem left_alone() const;
    // Moves a saved game that cannot be carried on out of the way, to the first free name of
    // "HOOFBEAT.SAV.bak", "HOOFBEAT.SAV.bak2", ..., as the record files keep theirs; `kept_as`
    // is the name it took.
    Problem set_aside(std::filesystem::path& kept_as);
    // Removes the saved game for a new game.
    Problem remove();

    // Writes the game as it stands at `point`: true once it is saved. The first save that fails
    // is told to the player, and the game goes on without it.
    bool save(Game& game, const SavePoint& point);
    // Writes the game as it stands once its results are known, with the results on their way
    // into the records: true once it is saved, and the records may then take them through it.
    bool save_results(Game& game, const GameResults& results);
    // Whether the results a game was saved with are all in the records now.
    bool results_in_records(const ResultsOnTheirWay& results) const;
    // A game carried on from its results: they are the ones to save in the records.
    void carry_on_results(ResultsOnTheirWay results) { carried_on_results_ = std::move(results); }
    const std::optional<ResultsOnTheirWay>& carried_on_results() const {
        return carried_on_results_;
    }
    // Removes the saved game once the game's records are saved, and lets go of the folder's
    // saved game, so that a game started meanwhile keeps its own.
    void forget(Game& game);
    // Lets go of the folder's saved game, gone with the game's results.
    void let_go();
    // The game goes on without save points, leaving the saved game as it is.
    void stop_keeping() { keeps_saves_ = false; }

private:
    // A change of the saved game's file (`change` returns how it went), then kept for good.
    template <typename Change>
    Problem change_file(Change change);
    bool write(Game& game, const std::string& bytes);
    void tell(Game& game, const std::string& line);

    RecordFolder& folder_;
    std::filesystem::path file_;
    bool keeps_saves_;
    bool beside_another_game_;
    bool failure_told_ = false;
    std::optional<ResultsOnTheirWay> carried_on_results_;
};

}  // namespace turfdash
