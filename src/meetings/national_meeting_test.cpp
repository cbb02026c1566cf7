#include "meetings/national_meeting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scripted_game.h"

namespace turfdash {
namespace {

TEST(NationalMeetingTest, OrdinalByTheLastDigit) {
    const struct {
        int year;
        const char* suffix;
    } cases[] = {{1, "st "}, {2, "nd "}, {3, "rd "}, {4, "th "}, {10, "th "}, {21, "st "}};
    for (const auto& c : cases) EXPECT_EQ(c.suffix, ordinal_suffix(c.year)) << c.year;
}

TEST(NationalMeetingTest, WelcomeAndPurseOfEachYear) {
    const struct {
        int year;
        const char* welcome;
        long prizes[4];
    } cases[] = {
        {1, "BRODEN ASHMEAD: Welcome to the  1 st Grand National.", {11500, 6900, 4600, 2300}},
        {2, "BRODEN ASHMEAD: Welcome to the  2 nd Grand National.", {13000, 7800, 5200, 2600}},
        {3, "BRODEN ASHMEAD: Welcome to the  3 rd Grand National.", {14500, 8700, 5800, 2900}},
    };
    for (const auto& c : cases) {
        ScriptedGame g(" ");
        g.state.player_count = 1;  // the stable boy's questions follow the welcome
        g.state.year = c.year;
        g.state.race_number = 5;
        assign_horse_owners(g.state);
        run_until_input_ends([&] { hold_national_meeting(g.game); });
        EXPECT_EQ(c.welcome, g.row(1));
        EXPECT_EQ(6, g.colour(1, 1));
        EXPECT_EQ("Grand National", g.state.race_name);
        const long prizes[4] = {g.state.first_prize, g.state.second_prize, g.state.third_prize,
                                g.state.fourth_prize};
        EXPECT_TRUE(std::ranges::equal(c.prizes, prizes)) << c.year;
    }
}

// The commentary screen as it stands at "PRESS SPACE", for the seed that draws `sketch`.
ScriptedGame& commentary_for(ScriptedGame& g, int sketch) {
    g.random.reseed(seed_drawing_first(10, sketch));
    g.state.year = 1;
    g.state.race_number = 5;
    assign_horse_owners(g.state);
    g.backend.keep_screens = true;
    run_until_input_ends([&] { hold_national_meeting(g.game); });
    return g;
}

TEST(NationalMeetingTest, SketchThreeNamesTheFirstPrize) {
    ScriptedGame g;
    commentary_for(g, 3);
    ASSERT_FALSE(g.backend.screens.empty());
    const Screen& screen = g.backend.screens.front();
    EXPECT_EQ("OSK:It's Grand National time!!!", screen.row_text(4));
    EXPECT_EQ(10, screen.at(4, 1).colour);
    EXPECT_EQ("TAVIN CRANDEL:There's £ 11500  riding on this race.", screen.row_text(5));
    EXPECT_EQ(9, screen.at(5, 1).colour);
    EXPECT_EQ("OSK: Actually the jockeys are.", screen.row_text(6));
    EXPECT_EQ(10, screen.at(6, 1).colour);
    EXPECT_EQ("PRESS SPACE", screen.row_text(8));
}

TEST(NationalMeetingTest, SketchSevenEndsInTwoPiecesAndAPause) {
    ScriptedGame g;
    long ticks_at_space = 0;
    g.backend.set_responder([&](const Screen&) {
        ticks_at_space = g.backend.ticks_elapsed();
        return std::string();
    });
    commentary_for(g, 7);
    ASSERT_FALSE(g.backend.screens.empty());
    const Screen& screen = g.backend.screens.front();
    // The first line is too long to follow "TAVIN CRANDEL:" and starts a row of its own.
    EXPECT_EQ("TAVIN CRANDEL:", screen.row_text(5));
    EXPECT_EQ("We were going to commentate from this old barn today-but it's in use!!!",
              screen.row_text(6));
    EXPECT_EQ("OLD MacDONALD: Get away wi' ye-ye stupid taviny boy!!", screen.row_text(7));
    EXPECT_EQ(5, screen.at(7, 1).colour);
    EXPECT_EQ("BRODEN ASHMEAD: Come on Tavin! The National starts in ten minutes!!",
              screen.row_text(8));
    EXPECT_EQ(6, screen.at(8, 60).colour);
    EXPECT_EQ("PRESS SPACE", screen.row_text(10));
    // The opening line and each of the sketch's three lines are followed by a line pause
    // (30 ticks), then one tick passes before the prompt is answered.
    EXPECT_EQ(4 * 30 + 1, ticks_at_space);
}

}  // namespace
}  // namespace turfdash
