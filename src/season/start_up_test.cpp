/*
 * Runs the start-up screens and questions against a scripted console and checks the text, colours,
 * elapsed ticks and resulting state. The string given to ScriptedGame holds the typed answers,
 * each ended by a carriage return, and they must match the questions in number and order. The
 * helper start runs the whole sequence for the last two tests, while the others call one step
 * directly.
 */
#include "season/start_up.h"

#include <gtest/gtest.h>

#include "console/pauses.h"
#include "scratch_folder.h"
#include "scripted_game.h"
#include "test_files.h"

namespace turfdash {
namespace {

// The whole start-up, with the records in a folder of their own and no saved game kept.
std::optional<SavePoint> start(ScriptedGame& play) {
    // Declared first so that it is destroyed last: the folder uses its path and the keeper uses
    // the folder.
    ScratchDirectory directory;
    ScratchFolder folder(directory.path(), RecordFolder::SavedGameHold::none);
    SavedGameKeeper keeper(folder);
    return start_up(play.game, folder, keeper);
}

TEST(StartUpTest, CreditsAreOneLineWhoseSecondPartComesASecondLater) {
    ScriptedGame play;
    show_credits(play.console);
    EXPECT_EQ("   ZENTHROP SOFTWARE PRESENTS: (in association with KELVARIN Software)",
              play.row(1));
    EXPECT_EQ(8, play.colour(1, 4));
    EXPECT_EQ(19 + 30, play.backend.ticks_elapsed());
}

TEST(StartUpTest, TitleFlashesAroundTheNameAndTheHorseGallopsToColumnThirtyFour) {
    ScriptedGame play;
    show_title_animation(play.console);
    const std::string stars(16, '*');
    EXPECT_EQ("  " + stars + "   TURFDASH   " + stars, play.row(4));
    // The last flash leaves light blue then yellow in each pair.
    EXPECT_EQ(9, play.colour(4, 3));
    EXPECT_EQ(14, play.colour(4, 4));
    EXPECT_EQ(12, play.colour(4, 20));
    EXPECT_EQ(14, play.colour(4, 48));
    // The glyph byte 0xD6 is this character in code page 437. The 33 blanks before it show that
    // the horse left no trail.
    EXPECT_EQ(std::string(33, ' ') + "╓", play.row(6));
    EXPECT_EQ(14, play.colour(6, 34));
    EXPECT_EQ(9, play.console.screen().colour());
    // Six flashes of 8 ticks, 33 horse steps of one tick and a closing pause of 30.
    EXPECT_EQ(6 * 8 + 33 + 30, play.backend.ticks_elapsed());
}

TEST(StartUpTest, RulesScreenWaitsForReturn) {
    ScriptedGame play("anything\r");
    show_rules(play.console);
    EXPECT_EQ("            TURFDASH   v 2.02", play.row(1));
    EXPECT_EQ("            -----------------------------", play.row(2));
    EXPECT_EQ("Your aim:", play.row(5));
    EXPECT_EQ("To be the trainer with the most money after three years of horse racing.",
              play.row(6));
    EXPECT_EQ("The rules", play.row(8));
    EXPECT_EQ("   Each player (including computer players) has 2 horses.", play.row(9));
    EXPECT_EQ("   rest is a crucial decision: save horses for the big race or enter", play.row(14));
    EXPECT_EQ("   them and try to scoop more prizes - you decide!!", play.row(15));
    EXPECT_EQ("PRESS RETURN", play.row(18));
    EXPECT_EQ("? anything", play.row(19));
    EXPECT_EQ(6, play.colour(9, 4));
    EXPECT_EQ(7, play.colour(18, 1));
}

TEST(StartUpTest, BadPlayerCountsBringTheQuestionBack) {
    // Six refused answers, among them a word, a fraction and an empty line, then 10. That makes
    // seven prompts, one to a row.
    ScriptedGame play("0\r11\r-3\rtwo\r2.5\r\r10\r");
    ask_player_count(play.game);
    EXPECT_EQ(10, play.state.player_count);
    for (int row = 1; row <= 7; ++row)
        EXPECT_TRUE(play.row(row).starts_with("How Many Players (1-10):"));
    EXPECT_EQ("How Many Players (1-10):0", play.row(1));
    EXPECT_EQ("How Many Players (1-10):10", play.row(7));
}

TEST(StartUpTest, EachPlayerNamesHimselfAndTwoHorses) {
    ScriptedGame play("Ann\rDobbin\r\rBob\rShadow\rStar\r");
    play.state.player_count = 2;
    ask_player_names(play.game);
    EXPECT_EQ("Player  1  of  2", play.row(2));
    // The raw bytes show the space printed after the number, which row() does not return.
    EXPECT_EQ("Player  1  of  2 ", play.console.screen().row_bytes(2).substr(0, 17));
    EXPECT_EQ("Enter your own name:Ann", play.row(4));
    EXPECT_EQ("Enter your first horse's name:Dobbin", play.row(5));
    EXPECT_EQ("Enter your second horse's name:", play.row(6));
    EXPECT_EQ("Player  2  of  2", play.row(9));
    EXPECT_EQ(12, play.colour(4, 1));
    EXPECT_EQ("Ann", play.state.owners[1].name);
    EXPECT_EQ("Dobbin", play.state.horses[1].name);
    EXPECT_EQ("", play.state.horses[2].name);
    EXPECT_EQ("Star", play.state.horses[4].name);
}

TEST(StartUpTest, WholeStartUpForOnePlayerFillsTheState) {
    // The first return leaves the rules screen; the rest are the player count, the owner's name
    // and two horse names.
    ScriptedGame play("\r1\rAnn\rDobbin\rStar\r");
    start(play);
    EXPECT_EQ(1, play.state.player_count);
    EXPECT_EQ("Ann", play.state.owners[1].name);
    EXPECT_EQ("The Foxy Gentleman", play.state.owners[2].name);
    EXPECT_EQ("Benjamin Eggweather", play.state.owners[10].name);
    EXPECT_EQ(1, play.state.horses[2].owner);
    EXPECT_EQ(20, play.state.horses[40].owner);
    EXPECT_EQ(10, play.console.screen().colour());
}

TEST(StartUpTest, TheClockSeedsTheGame) {
    ScriptedGame first("\r1\ra\rb\rc\r"), second("\r1\ra\rb\rc\r"), later("\r1\ra\rb\rc\r");
    later.backend.set_tick(12345);
    start(first);
    start(second);
    start(later);
    // All three games had the same answers, so only the clock reading can make their next random
    // numbers differ.
    const double a = first.random.uniform();
    EXPECT_EQ(a, second.random.uniform());
    EXPECT_NE(a, later.random.uniform());
}

}  // namespace
}  // namespace turfdash
