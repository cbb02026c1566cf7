/*
 * Tests the ordinary meeting at two levels. SketchTest plays single sketches by number on a bare
 * screen and checks their text, colours, wrapping and pauses. OrdinaryMeetingTest runs whole
 * meetings with scripted answers, then reads the kept screens and the final state. Expected
 * colours are written as plain numbers, so a changed colour constant is noticed.
 */
#include "meetings/ordinary_meeting.h"

#include <gtest/gtest.h>

#include <set>

#include "console/colours.h"
#include "scripted_game.h"
#include "scripted_players.h"

namespace turfdash {
namespace {

struct SketchTest : testing::Test {
    // The commentary line as the meeting starts it, then the sketch.
    long play(int sketch) {
        // Repeats what run_ordinary_race prints before a sketch, since the first text's wrapping
        // depends on the four columns already used. The clock is read after that, so the result
        // counts the sketch's own ticks.
        game.console.set_colour(LIGHT_GREEN);
        game.console.print_text("OSK:");
        const long before = game.backend.ticks_elapsed();
        play_sketch(game.game, ORDINARY_SKETCHES, sketch);
        return game.backend.ticks_elapsed() - before;
    }
    ScriptedGame game;
};

TEST_F(SketchTest, TwentyFiveSketchesEachOpeningWithOsk) {
    std::set<int> numbers;
    for (const SketchLine& line : ORDINARY_SKETCHES) numbers.insert(line.sketch);
    EXPECT_EQ(25, sketch_count(ORDINARY_SKETCHES));
    EXPECT_EQ(25u, numbers.size());
    for (int s = 1; s <= 25; ++s) {
        ScriptedGame fresh;
        play_sketch(fresh.game, ORDINARY_SKETCHES, s);
        // Nothing is printed or coloured before the sketch here, so the 10 at the top left comes
        // from the table's first line and not from the "OSK:" prefix.
        EXPECT_EQ(10, fresh.colour(1, 1)) << s;
    }
}

TEST_F(SketchTest, SixthSketchPausesMidLineAndItsPunchlineTakesANewRow) {
    EXPECT_EQ(30, play(6));
    EXPECT_EQ("OSK:This could be one of the most exciting races in modern times.", game.row(1));
    EXPECT_EQ(" But I doubt it.", game.row(2));
    EXPECT_EQ(3, game.console.screen().row());
}

TEST_F(SketchTest, TwentySecondSketchCountsTheRunnersAndWraps) {
    for (int count : {7, 0}) {
        SCOPED_TRACE(count);
        game.console.clear_screen();
        game.state.runner_count = count;
        play(22);
        const std::string number = " " + std::to_string(count);
        EXPECT_EQ("OSK:I guess TV doesn't truly capture the excitement of " + number, game.row(1));
        EXPECT_EQ(' ', game.console.screen().at(1, 58).glyph);
        // The text before the count fills 55 columns, and a one-digit number with a blank on each
        // side brings it to 58. These 23 characters would end in column 81, one past the edge, so
        // they move to the next row.
        EXPECT_EQ(" horses running around.", game.row(2));
    }
}

TEST_F(SketchTest, LongFirstLineWrapsAtTheEdge) {
    play(1);
    EXPECT_EQ("OSK:Good Afternoon,Ladies and Gentlemen and welcome to this racecourse where on",
              game.row(1));  // and a blank in column 80
    EXPECT_EQ("this extremely wet day a race will be held.", game.row(2));
}

TEST_F(SketchTest, ClangSketchGivesEachLineItsSpeakerAndPause) {
    // Three lines end in a line pause and the clang takes as long as one, so four waits of 30
    // ticks pass.
    EXPECT_EQ(4 * 30, play(13));
    EXPECT_EQ("OSK: I can do commentary.", game.row(1));
    EXPECT_EQ("OSK: I can do interesting stuff.", game.row(2));
    EXPECT_EQ("TAVIN CRANDEL: Yes Osk, but they want both at the same time...", game.row(3));
    EXPECT_EQ("*CLANG*", game.row(4));
    EXPECT_EQ("OSK: Surely nothing on earth can do that!", game.row(5));
    const int colours[] = {10, 10, 9, 12, 10};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(colours[r - 1], game.colour(r, 1)) << r;
}

// One player in race 2 of year 3, answering Enter: the entry screen, the commentary, the race.
struct OrdinaryMeetingTest : testing::Test {
    OrdinaryMeetingTest() {
        seat_players(state, {{"Alice", "Dobbin", "Trigger"}});
        state.year = 3;
        state.race_number = 2;
        state.entry_margin = 4;
        state.finish_column = 30;
        backend.keep_screens = true;
        backend.set_responder([this](const Screen& screen) {
            // Other screens ask for the space bar too; the race name on row 6 picks out the
            // commentary. The purse is noted before the answer is given, while the meeting is
            // still waiting.
            if (ScriptedPlayers::is_press_space(screen) && screen.row_text(6) == state.race_name) {
                prize_at_commentary = state.first_prize;
            }
            return players(screen);
        });
    }
    // The order matters: members are built from top to bottom, and the console needs the backend,
    // as the game needs state, console and random.
    ClockLimit backend;
    Console console{backend};
    GameState state = new_game_state();
    Random random{11};
    Game game{state, console, random};
    ScriptedPlayers players;
    long prize_at_commentary = -1;
};

TEST_F(OrdinaryMeetingTest, HeadingsQuestionsSketchPrizesAndRace) {
    // The copy draws the same number as the meeting without disturbing its generator. This holds
    // only while taking the entries uses no random numbers, as the sketch must be the first draw.
    Random twin = random;
    const int sketch = twin.upto(25);
    hold_ordinary_meeting(game);

    const Screen& entries = backend.screens.at(0);
    EXPECT_EQ("-----------------------------", entries.row_text(2).substr(12));
    EXPECT_EQ("Year Number  3   Race Number  2", entries.row_text(4));
    EXPECT_EQ(10, entries.at(4, 1).colour);
    EXPECT_EQ("STABLE BOY: Dobbin is at  100 % fitness.", entries.row_text(7));
    EXPECT_EQ("Alice, should he run in the 2.30 Newmarket?", entries.row_text(8));

    const Screen& commentary = backend.screens.at(2);
    EXPECT_EQ("Year Number  3   Race Number  2", commentary.row_text(4));
    EXPECT_EQ("2.30 Newmarket", commentary.row_text(6));
    EXPECT_EQ(13, commentary.at(6, 1).colour);
    std::string_view opening;
    for (const SketchLine& line : ORDINARY_SKETCHES) {
        if (line.sketch == sketch) {
            opening = line.text;
            break;
        }
    }
    EXPECT_EQ("OSK:" + std::string(opening.substr(0, 20)), commentary.row_text(8).substr(0, 24));
    EXPECT_EQ(0, prize_at_commentary);  // the prizes come after the space bar

    EXPECT_EQ(7000, state.first_prize);
    EXPECT_EQ(3500, state.second_prize);
    EXPECT_EQ(1500, state.third_prize);
    EXPECT_EQ(0, state.fourth_prize);
    EXPECT_TRUE(state.horses[1].entered);
    EXPECT_TRUE(state.horses[2].entered);
    EXPECT_TRUE(backend.screens.at(3).row_text(1).starts_with("OSK: The "));  // the card
    // Adding up all owners makes the check independent of who wins: the three prizes must have
    // been paid in full, and just once.
    long paid = 0;
    for (const Owner& owner : state.owners) paid += owner.money;
    EXPECT_EQ(7000 + 3500 + 1500, paid);
}

TEST_F(OrdinaryMeetingTest, RaceNamesAndPrizesByRaceAndYear) {
    const struct {
        int race_number;
        int year;
        const char* name;
        long first;
    } cases[] = {{1, 1, "3.00 Ascot", 5500},
                 {2, 1, "2.30 Newmarket", 6000},
                 {4, 2, "3.30 Taunton", 7500},
                 {4, 3, "3.30 Taunton", 8000}};
    // The state carries over from case to case, so each meeting has to replace the name and purse
    // left by the last. Race 4 of year 2 gives 2000 + 4500 + 1000 = 7500.
    for (const auto& c : cases) {
        state.race_number = c.race_number;
        state.year = c.year;
        hold_ordinary_meeting(game);
        EXPECT_EQ(c.name, state.race_name);
        EXPECT_EQ(c.first, state.first_prize);
        EXPECT_EQ(c.first / 2, state.second_prize);
    }
}

}  // namespace
}  // namespace turfdash
