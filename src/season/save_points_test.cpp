#include "season/save_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "season/carry_on.h"
#include "whole_game.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

// A folder with nowhere to keep a game in progress.
struct NowhereToSave : ScratchFolder {
    using ScratchFolder::ScratchFolder;
    fs::path saved_game_file() const override { return {}; }
};

// A folder whose saved game cannot be removed.
struct StuckSave : ScratchFolder {
    using ScratchFolder::ScratchFolder;
    Problem remove_file(const fs::path&) override { return "the game may not write there"; }
};

struct SavePointsTest : testing::Test {
    InScratchDirectory scratch;

    // A whole game played in `folder`, from start-up to the closing screen.
    static void play(WholeGame& whole, RecordFolder& folder) {
        whole.backend.keep_screens = true;
        whole.backend.set_responder(whole.players);
        SavedGameKeeper keeper(folder);
        start_up(whole.game, folder, keeper);
        run_season(whole.game, folder, keeper);
    }
    // Whether `text` was on screen at any wait for a key, a line wrapped at the screen's edge
    // read whole.
    static bool ever_shown(const WholeGame& whole, const std::string& text) {
        return std::any_of(whole.backend.screens.begin(), whole.backend.screens.end(),
                           [&](const Screen& screen) {
                               std::string shown = screen.text();
                               std::erase(shown, '\n');
                               return shown.find(text) != std::string::npos;
                           });
    }
};

TEST_F(SavePointsTest, AGameOverLetsGoOfTheSavedGameOnceItsRecordsAreSaved) {
    ScratchFolder folder(scratch.scratch.path());
    WholeGame whole(1, 4321, Answers::always_run);
    play(whole, folder);
    EXPECT_EQ(1, folder.let_go_after) << "not let go of, or before the records were saved";
    EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
}

TEST_F(SavePointsTest, ASavedGameLeftBehindIsHeldStill) {
    StuckSave folder(scratch.scratch.path());
    WholeGame whole(1, 4321, Answers::always_run);
    play(whole, folder);
    EXPECT_EQ(-1, folder.let_go_after);
    EXPECT_TRUE(
        ever_shown(whole,
                   "The saved game in HOOFBEAT.SAV could not be removed: the game may not write "
                   "there."));
}

// Where no game in progress can be kept, the game says so once as it starts, and plays on
// waiting for the player only where a game keeping no saves does.
TEST_F(SavePointsTest, NowhereToKeepAGameIsToldOnceAndTheGamePlaysOn) {
    NowhereToSave nowhere(scratch.scratch.path());
    WholeGame told(1, 4321, Answers::always_run);
    SavedGameKeeper keeper(nowhere);
    EXPECT_FALSE(keeper.keeps_saves());
    EXPECT_EQ(std::nullopt, offer_saved_game(told.game, keeper));
    EXPECT_EQ("A game in progress cannot be kept here: this one is not saved.",
              told.console.screen().row_text(1));
    EXPECT_EQ(2, told.console.screen().row()) << "the credits go on below the line";

    WholeGame without_place(1, 4321, Answers::always_run);
    play(without_place, nowhere);
    ScratchFolder keeps_none(scratch.scratch.path(), RecordFolder::SavedGameHold::none);
    WholeGame unsaved(1, 4321, Answers::always_run);
    play(unsaved, keeps_none);
    EXPECT_EQ(unsaved.backend.key_waits(), without_place.backend.key_waits());
    EXPECT_FALSE(ever_shown(without_place, "not saved in"));
    EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
}

}  // namespace
}  // namespace turfdash
