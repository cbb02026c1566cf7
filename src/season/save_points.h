#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/game.h"
#include "records/record_save.h"
#include "records/saved_game.h"

namespace turfdash {

// Where the saved game's files are kept for good as a step of their own after every change (a
// browser's storage); on a disk the writes themselves keep them.
class SavedGameStore {
public:
    virtual ~SavedGameStore() = default;
    virtual void begin_change() = 0;
    // "" once the change is kept, else why not.
    virtual std::string end_change() = 0;
};

// Whether and where this game keeps its save points. Only the game that holds the folder's saved
// game keeps one; any other game started meanwhile, and every test game, keeps none.
class SavedGameKeeper {
public:
    SavedGameKeeper() = default;
    explicit SavedGameKeeper(std::filesystem::path directory, SavedGameStore* store = nullptr)
        : directory_(std::move(directory)), store_(store) {}

    // A game started while another holds the folder's saved game: it keeps none, and says so.
    static SavedGameKeeper beside_another_game() {
        SavedGameKeeper keeper;
        keeper.beside_another_game_ = true;
        return keeper;
    }

    bool keeps_saves() const { return directory_.has_value(); }
    bool is_beside_another_game() const { return beside_another_game_; }
    const std::filesystem::path& directory() const { return *directory_; }

    // Writes the game as it stands at `point`. The first save that fails is told to the player,
    // and the game goes on without it.
    void save(Game& game, const SavePoint& point);
    // Removes the saved game once the game's records are saved.
    void forget(Game& game);
    // The game goes on without save points, leaving the saved game as it is.
    void stop_keeping() { directory_.reset(); }
    // A change of the saved game's files (`change` returns its result), then kept for good.
    template <typename Change>
    SaveResult change_files(Change change) {
        if (store_) store_->begin_change();
        SaveResult result = change();
        const std::string kept = store_ ? store_->end_change() : std::string();
        if (result.saved && !kept.empty()) result = SaveResult{false, kept, {}};
        return result;
    }

private:
    void tell(Game& game, const std::string& line);

    std::optional<std::filesystem::path> directory_;
    SavedGameStore* store_ = nullptr;
    bool beside_another_game_ = false;
    bool failure_told_ = false;
};

}  // namespace turfdash
