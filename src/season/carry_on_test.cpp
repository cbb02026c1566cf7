#include "season/carry_on.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/colours.h"
#include "disk/careful_write.h"
#include "scratch_folder.h"
#include "scripted_game.h"
#include "season/start_up.h"
#include "test_files.h"
#include "whole_game.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

struct CarryOnTest : testing::Test {
    InScratchDirectory scratch;
    ScratchFolder folder{scratch.scratch.path()};
    ScratchFolder keeps_none{scratch.scratch.path(), RecordFolder::SavedGameHold::none};
};

TEST_F(CarryOnTest, SaveThatCannotBeCarriedOnIsKeptAsideAndANewGameStarts) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string told;
    };
    const Case cases[] = {
        {"damaged", "TURFDASH SAVED GAME 1\npoint meeting 9 9\n",
         "The saved game in HOOFBEAT.SAV is damaged: kept as HOOFBEAT.SAV.bak."},
        {"another version's", "TURFDASH SAVED GAME 7\nwhatever it holds\n",
         "HOOFBEAT.SAV is a game saved by another version: kept as HOOFBEAT.SAV.bak2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(SAVED_GAME_FILE, c.bytes);
        ScriptedGame play(setup_keys(1));
        SavedGameKeeper keeper(folder);
        EXPECT_EQ(std::nullopt, offer_saved_game(play.game, keeper));
        EXPECT_EQ(c.told, play.row(1));
        EXPECT_EQ(LIGHT_RED, play.colour(1, 1));
        EXPECT_EQ("", play.row(2));
        EXPECT_EQ(2, play.console.screen().row()) << "the credits go on below the line";
        EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
        const std::string kept = c.told.substr(c.told.rfind(' ') + 1);
        EXPECT_EQ(c.bytes, read_bytes(kept.substr(0, kept.size() - 1)));
        EXPECT_TRUE(keeper.keeps_saves());

        EXPECT_EQ(std::nullopt, start_up(play.game, folder, keeper));
        EXPECT_EQ(1, play.state.player_count) << "the new game was not set up";
    }
}

TEST_F(CarryOnTest, WithoutASavedGameStartUpIsAsItWas) {
    ScriptedGame plain(setup_keys(2));
    SavedGameKeeper none(keeps_none);
    start_up(plain.game, keeps_none, none);
    ScriptedGame kept(setup_keys(2));
    SavedGameKeeper keeper(folder);
    EXPECT_EQ(std::nullopt, start_up(kept.game, folder, keeper));
    EXPECT_EQ(plain.console.screen().text(), kept.console.screen().text());
    EXPECT_EQ(plain.backend.ticks_elapsed(), kept.backend.ticks_elapsed());
    EXPECT_EQ(plain.random.uniform(), kept.random.uniform());
}

// A second game while the first holds the saved game: it neither offers it nor writes over it.
TEST_F(CarryOnTest, GameBesideAnotherNeverTouchesItsSave) {
    const std::string held = "TURFDASH SAVED GAME 1\nthe first game's, whatever it holds\n";
    write_bytes(SAVED_GAME_FILE, held);
    WholeGame second(1, 321, Answers::always_run);
    second.backend.set_responder(second.players);
    ScratchFolder beside(scratch.scratch.path(), RecordFolder::SavedGameHold::held_elsewhere);
    SavedGameKeeper keeper(beside);
    EXPECT_EQ(std::nullopt, offer_saved_game(second.game, keeper));
    EXPECT_EQ("Another game is being played here: this one is not saved.",
              second.console.screen().row_text(1));
    EXPECT_EQ(std::nullopt, start_up(second.game, beside, keeper));
    run_season(second.game, beside, keeper);
    EXPECT_EQ(held, read_bytes(SAVED_GAME_FILE));
    EXPECT_FALSE(fs::exists(backup_path(SAVED_GAME_FILE, 1)));
}

TEST(SavePointWords, NameTheRaceAndItsYear) {
    EXPECT_EQ("at the 3.00 Ascot of year 1", save_point_words({1, 1, false}));
    EXPECT_EQ("at the Zenthrop World Trophy of year 2", save_point_words({2, 3, false}));
    EXPECT_EQ("at the 3.30 Taunton of year 3", save_point_words({3, 4, false}));
    EXPECT_EQ("after the Grand National of year 3", save_point_words({3, 5, true}));
}

}  // namespace
}  // namespace turfdash
