#pragma once

#include <filesystem>
#include <optional>

#include "game/game.h"
#include "records/saved_game.h"

namespace turfdash {

// Whether and where this game keeps its save points. Only the game that holds the folder's saved
// game keeps one; any other game started meanwhile, and every test game, keeps none.
class SavedGameKeeper {
public:
    SavedGameKeeper() = default;
    explicit SavedGameKeeper(std::filesystem::path directory) : directory_(std::move(directory)) {}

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

private:
    void tell(Game& game, const std::string& line);

    std::optional<std::filesystem::path> directory_;
    bool beside_another_game_ = false;
    bool failure_told_ = false;
};

}  // namespace turfdash
