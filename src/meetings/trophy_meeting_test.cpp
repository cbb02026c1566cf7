/*
 * Plays the trophy meeting on a scripted console and checks its screen, the pauses of one sketch
 * and the purse. The fixture picks the sketch through the random seed and lets the meeting run
 * until it asks for a key that isn't there. Tests then read either the screen kept at the first
 * key wait or the state as the interruption left it.
 */
#include "meetings/trophy_meeting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scripted_game.h"

namespace turfdash {
namespace {

struct TrophyMeetingTest : testing::Test {
    // Plays the meeting with the sketch drawn by `sketch` until the keys run out; the screens
    // are kept as they stood at each key wait.
    void hold_with_sketch(int sketch, std::string_view keys = "") {
        // The sketch must be the first draw after reseeding for this to work; the entry rules draw
        // nothing, so the field can't shift it.
        g.random.reseed(seed_drawing_first(14, sketch));
        g.state.runner_count = 0;  // as before every race
        // Entering a horse only ever sets this flag, so a second call in the same test would
        // otherwise start with the old field.
        for (Horse& horse : g.state.horses) horse.entered = false;
        g.backend.type(keys);
        g.backend.keep_screens = true;
        try {
            // With no keys the meeting stops at the space bar after the sketch; with one space it
            // goes on past the purse and into the race.
            hold_trophy_meeting(g.game);
        } catch (const GameInterrupted&) {
        }
    }
    // The first key wait is the one after the sketch, since no stable boy question comes before it
    // in this set-up.
    const Screen& commentary() const { return g.backend.screens.front(); }

    void SetUp() override {
        g.state.year = 1;
        g.state.race_number = 3;
        assign_horse_owners(g.state);
        // Horse 1 leads the field however the entries fall: it is fresh and its owner's rating
        // is nil, and it held slot 1 before.
        g.state.horses[1].name = "Red Rum Junior";
        g.state.horses[1].fitness = 100;
        g.state.runners[1].horse = 1;
    }

    ScriptedGame g;
};

TEST_F(TrophyMeetingTest, HeadingTitleAndSketchOnTheCommentaryScreen) {
    hold_with_sketch(1);
    ASSERT_FALSE(g.backend.screens.empty());
    EXPECT_EQ("Zenthrop World Trophy", g.state.race_name);
    const Screen& screen = commentary();
    // Rows 4 to 8 pin the layout: banner, blank, title, blank, sketch. The blank rows come from
    // the extra line ends around the title.
    EXPECT_EQ("Year Number  1   Race Number  3", screen.row_text(4));
    EXPECT_EQ(10, screen.at(4, 1).colour);
    EXPECT_EQ("", screen.row_text(5));
    EXPECT_EQ("   ZENTHROP WORLD TROPHY", screen.row_text(6));
    EXPECT_EQ(12, screen.at(6, 4).colour);
    EXPECT_EQ("", screen.row_text(7));
    EXPECT_EQ("OSK:The Horses look fine,it's a good day for the Trophy", screen.row_text(8));
    EXPECT_EQ(10, screen.at(8, 1).colour);
    EXPECT_EQ("PRESS SPACE", screen.row_text(10));
}

TEST_F(TrophyMeetingTest, SketchTwoNamesTheHorseInSlotOne) {
    // Horse 1 is considered first and enters, so it takes slot 1 again and is the one named.
    hold_with_sketch(2);
    ASSERT_FALSE(g.backend.screens.empty());
    EXPECT_EQ("OSK:Red Rum Junior is looking good, but you never can tell..",
              commentary().row_text(8));
}

TEST_F(TrophyMeetingTest, SketchFiveHoldsTheScreenForTwoPauses) {
    const long before = g.backend.ticks_elapsed();
    play_sketch(g.game, TROPHY_SKETCHES, 5);
    // The line pause takes 30 ticks and the beat pause 19, so 49 in all.
    EXPECT_EQ(30 + 19, g.backend.ticks_elapsed() - before);
    EXPECT_EQ("The weather is getting better -", g.row(1));
    EXPECT_EQ(" well it couldn't get much worse could it?", g.row(2));
}

TEST_F(TrophyMeetingTest, PurseOfEachYearIsSetAfterTheSpaceBar) {
    const struct {
        int year;
        long prizes[4];
    } cases[] = {
        {1, {9000, 5400, 3600, 1800}},
        {2, {10000, 6000, 4000, 2000}},
        {3, {11000, 6600, 4400, 2200}},
    };
    for (const auto& c : cases) {
        g.state.year = c.year;
        // A value no purse can have, so the check before the space bar shows that the prize was
        // not touched yet.
        g.state.first_prize = -1;
        hold_with_sketch(3);
        EXPECT_EQ(-1, g.state.first_prize) << "before the space bar";
        // Starts the whole meeting again, this time with the space that lets it reach the purse.
        hold_with_sketch(3, " ");
        const long prizes[4] = {g.state.first_prize, g.state.second_prize, g.state.third_prize,
                                g.state.fourth_prize};
        EXPECT_TRUE(std::ranges::equal(c.prizes, prizes)) << c.year;
    }
}

}  // namespace
}  // namespace turfdash
