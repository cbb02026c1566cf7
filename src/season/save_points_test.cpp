#include "season/save_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "records/roll_of_honour.h"
#include "scratch_folder.h"
#include "scripted_game.h"
#include "season/carry_on.h"
#include "test_files.h"
#include "whole_game.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

// Every name under `folder`, with where it links to, or its permissions and what it holds.
std::map<fs::path, std::string> contents_of(const fs::path& folder) {
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (fs::is_symlink(entry.symlink_status())) {
            contents[path] = "link to " + fs::read_symlink(path).string();
        } else if (entry.is_regular_file()) {
            const auto mode = static_cast<int>(entry.status().permissions() & fs::perms::all);
            contents[path] = std::to_string(mode) + " " + read_bytes(path);
        } else {
            contents[path] = "folder";
        }
    }
    return contents;
}

int times_in(const std::string& text, const std::string& line) {
    int times = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++times;
    }
    return times;
}

// A saved game the player set up so that the game may not write it is left as it is, through
// every save point and the end of the game: nothing is made where a link to no file leads, a
// write-protected file is neither written nor removed. The player is told once.
TEST(SavePoints, SavedGameTheGameMayNotWriteIsLeftAsItIs) {
    const struct {
        const char* what;
        std::function<void(const fs::path& folder)> set_up;
        const char* told;
    } cases[] = {
        {"a link to no file",
         [](const fs::path& folder) {
             fs::create_directory(folder / "elsewhere");
             fs::create_symlink(folder / "elsewhere" / "SAVED", folder / SAVED_GAME_FILE);
         },
         "Game not saved in HOOFBEAT.SAV: it is a link that leads to no file"},
        {"a write-protected file",
         [](const fs::path& folder) {
             write_bytes(folder / SAVED_GAME_FILE, "TURFDASH SAVED GAME 1\nthe player's own\n");
             fs::permissions(folder / SAVED_GAME_FILE, fs::perms(0444));
         },
         "Game not saved in HOOFBEAT.SAV: it is write-protected"},
        {"a link to a write-protected file",
         [](const fs::path& folder) {
             write_bytes(folder / "KEPT.SAV", "TURFDASH SAVED GAME 1\nthe player's own\n");
             fs::permissions(folder / "KEPT.SAV", fs::perms(0400));
             fs::create_symlink("KEPT.SAV", folder / SAVED_GAME_FILE);
         },
         "Game not saved in HOOFBEAT.SAV: it is write-protected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory directory;
        ScratchFolder folder(directory.path());
        c.set_up(directory.path());
        const std::map<fs::path, std::string> before = contents_of(directory.path());

        ScriptedGame g("\r\r\r\r");
        SavedGameKeeper keeper(folder);
        ASSERT_TRUE(keeper.keeps_saves());
        keeper.save(g.game, SavePoint{1, 1, SavePoint::Stage::meeting});
        keeper.save(g.game, SavePoint{1, 2, SavePoint::Stage::meeting});
        keeper.forget(g.game);

        EXPECT_EQ(before, contents_of(directory.path()));
        EXPECT_EQ(1, times_in(g.console.screen().text(), c.told)) << g.console.screen().text();
        EXPECT_EQ(1, times_in(g.console.screen().text(), "PRESS RETURN"));
    }
}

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

// A saved game the folder will not let go of stays marked as done once the results are in: the
// game lets go of it, and no later start offers it, so the results never go in again.
TEST_F(SavePointsTest, ASavedGameLeftBehindIsMarkedDoneAndNeverOfferedAgain) {
    StuckSave folder(scratch.scratch.path());
    WholeGame whole(1, 4321, Answers::always_run);
    play(whole, folder);
    EXPECT_EQ(1, folder.let_go_after);
    ASSERT_TRUE(fs::exists(SAVED_GAME_FILE));
    const SavedGameReading left = read_saved_game(read_bytes(SAVED_GAME_FILE));
    ASSERT_TRUE(left.game.results.has_value());
    EXPECT_TRUE(left.game.results->progress.all_in());
    const std::string roll = read_bytes(ROLL_OF_HONOUR_FILE);

    WholeGame next(1, 99, Answers::always_run);
    SavedGameKeeper keeper(folder);
    EXPECT_EQ(std::nullopt, offer_saved_game(next.game, keeper));
    EXPECT_FALSE(ever_shown(next, "Welcome back"));
    EXPECT_EQ(roll, read_bytes(ROLL_OF_HONOUR_FILE));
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
