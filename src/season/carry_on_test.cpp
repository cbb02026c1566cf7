/*
 * Plays the offer of a saved game and the start-up after it with scripted keys, then checks the
 * screen, the keeper and the file on disk. The fixture tests share a scratch directory set-up, and
 * the hold given to a folder decides whether a keeper made on it may write. Where a saved game
 * lies waiting, the offer comes first and the same keeper then goes on to the start-up or to its
 * own save calls. The last test needs no files and checks only how a save point is worded.
 */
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

// The scratch directory must stay the first member, since members are built in order and both
// folders take its path.
struct CarryOnTest : testing::Test {
    InScratchDirectory scratch;
    ScratchFolder folder{scratch.scratch.path()};
    // A keeper made on this folder writes nothing, because it keeps saves only under the hold
    // `held`.
    ScratchFolder keeps_none{scratch.scratch.path(), RecordFolder::SavedGameHold::none};
};

TEST_F(CarryOnTest, SaveThatCannotBeCarriedOnIsKeptAsideAndANewGameStarts) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string told;
    };
    // The order matters: both cases run in one directory, so the first leaves HOOFBEAT.SAV.bak
    // behind and the second has to be kept as .bak2.
    const Case cases[] = {
        {"damaged", "TURFDASH SAVED GAME 1\npoint meeting 9 9\n",
         "The saved game in HOOFBEAT.SAV is damaged (its save point cannot be read): kept as "
         "HOOFBEAT.SAV.bak."},
        {"another version's", "TURFDASH SAVED GAME 7\nwhatever it holds\n",
         "HOOFBEAT.SAV is a game saved by another version: kept as HOOFBEAT.SAV.bak2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(SAVED_GAME_FILE, c.bytes);
        // The Return answers the note; the set-up keys stay unread until start_up below.
        ScriptedGame play("\r" + setup_keys(1));
        play.backend.keep_screens = true;
        SavedGameKeeper keeper(folder);
        EXPECT_EQ(std::nullopt, offer_saved_game(play.game, keeper));
        // Told on a screen of its own, under the banner, each line within the screen's width.
        ASSERT_FALSE(play.backend.screens.empty());
        const Screen& notes = play.backend.screens.back();
        std::string told;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            // Only rows that begin in light red belong to the note. Joining them with a blank
            // undoes the wrapping, so the text can be compared with the single line in `told`.
            if (notes.at(row, 1).colour != LIGHT_RED || notes.row_text(row).empty()) continue;
            EXPECT_LT(notes.row_text(row).size(), 80u);
            told += (told.empty() ? "" : " ") + notes.row_text(row);
        }
        EXPECT_EQ(c.told, told);
        EXPECT_EQ("", play.row(1));
        EXPECT_EQ(1, play.console.screen().row()) << "the credits begin at the top as always";
        EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
        // The kept file's name is the last word of the message, less its full stop: "kept as
        // HOOFBEAT.SAV.bak2." gives HOOFBEAT.SAV.bak2.
        const std::string kept = c.told.substr(c.told.rfind(' ') + 1);
        EXPECT_EQ(c.bytes, read_bytes(kept.substr(0, kept.size() - 1)));
        // With the old file out of the way its name is free, so the new game can still be saved.
        EXPECT_TRUE(keeper.keeps_saves());

        EXPECT_EQ(std::nullopt, start_up(play.game, folder, keeper));
        EXPECT_EQ(1, play.state.player_count) << "the new game was not set up";
    }
}

// Two games get the same keys, one with a keeper that saves nothing and one whose keeper finds no
// file. An extra line, pause or random draw on the saving side would make them differ.
TEST_F(CarryOnTest, WithoutASavedGameStartUpIsAsItWas) {
    ScriptedGame plain(setup_keys(2));
    SavedGameKeeper none(keeps_none);
    start_up(plain.game, keeps_none, none);
    ScriptedGame kept(setup_keys(2));
    SavedGameKeeper keeper(folder);
    EXPECT_EQ(std::nullopt, start_up(kept.game, folder, keeper));
    EXPECT_EQ(plain.console.screen().text(), kept.console.screen().text());
    EXPECT_EQ(plain.backend.ticks_elapsed(), kept.backend.ticks_elapsed());
    // Drawing a number moves the generator on, so this comparison comes last.
    EXPECT_EQ(plain.random.uniform(), kept.random.uniform());
}

// A second game while the first holds the saved game: it neither offers it nor writes over it.
TEST_F(CarryOnTest, GameBesideAnotherNeverTouchesItsSave) {
    const std::string held = "TURFDASH SAVED GAME 1\nthe first game's, whatever it holds\n";
    write_bytes(SAVED_GAME_FILE, held);
    // The note's Return at the offer, and again at the start-up that follows.
    WholeGame second("\r\r" + setup_keys(1), 321, Answers::always_run);
    second.backend.keep_screens = true;
    second.backend.set_responder(second.players);
    // Under held_elsewhere the keeper knows of the other game and does not keep saves itself.
    ScratchFolder beside(scratch.scratch.path(), RecordFolder::SavedGameHold::held_elsewhere);
    SavedGameKeeper keeper(beside);
    EXPECT_EQ(std::nullopt, offer_saved_game(second.game, keeper));
    ASSERT_FALSE(second.backend.screens.empty());
    EXPECT_NE(std::string::npos, second.backend.screens.back().text().find(
                                     "Another game is being played here: this one is not saved."));
    EXPECT_EQ(std::nullopt, start_up(second.game, beside, keeper));
    // The season runs to its end with this keeper, so a write at one of its save points would show
    // in the bytes compared next.
    run_season(second.game, beside, keeper);
    EXPECT_EQ(held, read_bytes(SAVED_GAME_FILE));
    // Moving the other game's file aside would be as bad as writing over it, so no backup may
    // appear either.
    EXPECT_FALSE(fs::exists(backup_path(SAVED_GAME_FILE, 1)));
}

// A write-protected saved game is the player's to keep: it is not offered (carried on, it could
// never be removed, and its results would go into the records again at every start) nor written.
TEST_F(CarryOnTest, WriteProtectedSaveIsLeftAloneAndTheGameIsNotSaved) {
    // The save is made from a properly set up state, so that write protection and not damage is
    // what keeps it from being offered.
    GameState state = new_game_state();
    state.player_count = 1;
    seed_computer_owners(state);
    assign_horse_owners(state);
    const std::string saved = saved_game_bytes(state, Random(3), {2, 1, SavePoint::Stage::meeting});
    write_bytes(SAVED_GAME_FILE, saved);
    fs::permissions(SAVED_GAME_FILE, fs::perms(0444));
    ScriptedGame play("\r" + setup_keys(1));
    play.backend.keep_screens = true;
    SavedGameKeeper keeper(folder);
    EXPECT_EQ(std::nullopt, offer_saved_game(play.game, keeper));
    ASSERT_FALSE(play.backend.screens.empty());
    EXPECT_NE(std::string::npos,
              play.backend.screens.back().text().find(
                  "The saved game in HOOFBEAT.SAV is left as it is (it is write-protected):"));
    EXPECT_FALSE(keeper.keeps_saves());
    // Both calls must leave the file alone: save returns false at once, and forget skips the
    // removal and only lets go of the hold.
    keeper.save(play.game, {1, 1, SavePoint::Stage::meeting});
    keeper.forget(play.game);
    EXPECT_EQ(saved, read_bytes(SAVED_GAME_FILE));
}

// The numbers are the year and then the race within it, both from 1: {2, 3} is the third race of
// year 2. The stages meeting and entered read "at", raced and end_of_season read "after".
TEST(SavePointWords, NameTheRaceAndItsYear) {
    EXPECT_EQ("at the 3.00 Ascot of year 1", save_point_words({1, 1, SavePoint::Stage::meeting}));
    EXPECT_EQ("at the Zenthrop World Trophy of year 2",
              save_point_words({2, 3, SavePoint::Stage::meeting}));
    EXPECT_EQ("at the 3.30 Taunton of year 3", save_point_words({3, 4, SavePoint::Stage::meeting}));
    EXPECT_EQ("at the 2.30 Newmarket of year 1",
              save_point_words({1, 2, SavePoint::Stage::entered}));
    EXPECT_EQ("after the 2.30 Newmarket of year 1",
              save_point_words({1, 2, SavePoint::Stage::raced}));
    EXPECT_EQ("after the Grand National of year 3",
              save_point_words({3, 5, SavePoint::Stage::end_of_season}));
}

}  // namespace
}  // namespace turfdash
