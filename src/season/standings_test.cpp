/*
 * Checks the standings as the player sees them, by reading rows, columns and colours off the
 * scripted console, and the ranking they leave in the game state. The fixture names the owners by
 * number, so a row on screen shows which owner took the place. A space has to be typed before the
 * standings are shown, because they end by waiting for it. Tests that look at the finished table
 * use the screen kept at that wait.
 */
#include "season/standings.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_game.h"

namespace turfdash {
namespace {

// googletest builds a new fixture for each test, so rankings and money never carry over from one
// test to another; within a test they do, which the test of ties relies on.
struct StandingsTest : testing::Test {
    void SetUp() override {
        for (int k = 1; k <= OWNER_COUNT; ++k)
            g.state.owners[k].name = "Owner " + std::to_string(k);
    }
    // Shows the standings once, answering its "PRESS SPACE".
    void show() {
        g.backend.type(" ");
        show_standings(g.game);
    }
    // Iterating starts at place 1 while indexing counts from 1, so element 0 of this vector is
    // `standings_order[1]`.
    std::vector<int> order() const {
        return {g.state.standings_order.begin(), g.state.standings_order.end()};
    }
    // The owner's row as the table prints it: place, name, and the money from column 45.
    static std::string table_row(int place, const std::string& name, const std::string& money) {
        // A printed number has a space on either side, so place 1 reads " 1 . Owner 1". Padding to
        // 44 characters puts the money in column 45.
        std::string row = " " + std::to_string(place) + " . " + name;
        row.resize(44, ' ');
        return row + money;
    }

    ScriptedGame g;
};

TEST_F(StandingsTest, TopTenFromRowFiveWithTheirMoney) {
    // Owner k has `money[k - 1]`. The values cover an amount too wide for the picture, the widest
    // that fits, and three owners level at 0 who must come out in number order: 2, 8, 9.
    const long money[] = {1500, 0, 123456, 99999, 40, 2500, 7, 0, 0, 12000};
    for (int k = 1; k <= 10; ++k) g.state.owners[k].money = money[k - 1];
    g.backend.keep_screens = true;
    show();
    const struct {
        int owner;
        const char* money;
    } table[] = {
        {3, "£ %123,456"}, {4, "£ 99,999"}, {10, "£ 12,000"}, {6, "£  2,500"}, {1, "£  1,500"},
        {5, "£     40"},   {7, "£      7"}, {2, "£      0"},  {8, "£      0"}, {9, "£      0"},
    };
    // The space bar is the only wait, so the first screen kept is the complete table with its
    // prompt.
    const Screen& screen = g.backend.screens.front();
    for (int place = 1; place <= 10; ++place) {
        const auto& expected = table[place - 1];
        EXPECT_EQ(table_row(place, "Owner " + std::to_string(expected.owner), expected.money),
                  screen.row_text(4 + place));
        // Column 1 holds the space before the number, so the first digit of the place is in column
        // 2.
        EXPECT_EQ(13, screen.at(4 + place, 2).colour);
        EXPECT_EQ(13, screen.at(4 + place, 45).colour);
        EXPECT_EQ(expected.owner, g.state.standings_order[place]);
    }
    EXPECT_EQ("", screen.row_text(15));
    EXPECT_EQ("PRESS SPACE", screen.row_text(23));
    // Ten places a beat apart (19 ticks each), then one tick at the space bar.
    EXPECT_EQ(10 * 19 + 1, g.backend.ticks_elapsed());
}

TEST_F(StandingsTest, TiesKeepThePreviousOrderAcrossCalls) {
    // The steps build on each other, each sorting the order the last one left. When 3 draws level
    // with 5 the order stays 5, 3, 1; a sort starting afresh from owner numbers would give 3, 5,
    // 1. Only going ahead, with 201 against 200, takes 3 past 5.
    const struct {
        const char* step;
        long money_of_3, money_of_5, money_of_1;
        std::vector<int> top_three;
    } steps[] = {
        {"all level: owner numbers", 0, 0, 0, {1, 2, 3}},
        {"owner 5 ahead of 3", 100, 200, 0, {5, 3, 1}},
        {"3 draws level with 5", 200, 200, 0, {5, 3, 1}},
        {"1 draws level with both", 200, 200, 200, {5, 3, 1}},
        {"3 goes ahead", 201, 200, 200, {3, 5, 1}},
    };
    for (const auto& s : steps) {
        g.state.owners[3].money = s.money_of_3;
        g.state.owners[5].money = s.money_of_5;
        g.state.owners[1].money = s.money_of_1;
        show();
        const std::vector<int> all = order();
        EXPECT_EQ(s.top_three, std::vector<int>(all.begin(), all.begin() + 3)) << s.step;
        // Those who never race stay below, in their own order.
        for (int place = 11; place <= 20; ++place) {
            // Owners 1, 3 and 5 start within the first five places, so their moves shift nobody
            // from place 11 down.
            EXPECT_EQ(place, g.state.standings_order[place]) << s.step;
        }
    }
}

TEST_F(StandingsTest, BestAndSecondBestJockeysAndHorses) {
    // In the last case jockeys 3 and 7 both have 4 wins: 3 is found first and is best, then is
    // passed over so that 7 comes second, and jockey 1 with 2 wins is not shown. Horses 30 and 31
    // are level for second, which goes to 30.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> jockey_wins, horse_wins;  // number, wins
        const char* lines[4];
    } cases[] = {
        {"no race completed",
         {},
         {},
         {"Best Jockey:  -  0  wins", "Second best Jockey:  -  0  wins", "Best Horse:  -  0  wins",
          "Second best Horse:  -  0  wins"}},
        {"one winner each",
         {{12, 1}},
         {{40, 2}},
         {"Best Jockey: J12 -  1  wins", "Second best Jockey:  -  0  wins",
          "Best Horse: H40 -  2  wins", "Second best Horse:  -  0  wins"}},
        {"level at the top: lower number first",
         {{7, 4}, {3, 4}, {1, 2}},
         {{9, 1}, {2, 5}, {30, 3}, {31, 3}},
         {"Best Jockey: J3 -  4  wins", "Second best Jockey: J7 -  4  wins",
          "Best Horse: H2 -  5  wins", "Second best Horse: H30 -  3  wins"}},
    };
    for (const auto& c : cases) {
        // A new game for each case, so wins set for one case do not count in the next; its space
        // is typed in advance.
        ScriptedGame fresh(" ");
        for (int k = 1; k <= JOCKEY_COUNT; ++k)
            fresh.state.jockeys[k].name = "J" + std::to_string(k);
        for (int k = 1; k <= HORSE_COUNT; ++k) fresh.state.horses[k].name = "H" + std::to_string(k);
        for (auto [number, wins] : c.jockey_wins) fresh.state.jockeys[number].wins = wins;
        for (auto [number, wins] : c.horse_wins) fresh.state.horses[number].wins = wins;
        fresh.backend.keep_screens = true;
        show_standings(fresh.game);
        const Screen& screen = fresh.backend.screens.front();
        // Two lines for jockeys from row 16, a blank row 18, then two for horses.
        const int rows[] = {16, 17, 19, 20};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.lines[i], screen.row_text(rows[i])) << c.what;
            EXPECT_EQ(11, screen.at(rows[i], 1).colour) << c.what;
        }
        EXPECT_EQ("", screen.row_text(18));
        EXPECT_EQ("", screen.row_text(21));
        EXPECT_EQ("", screen.row_text(22));
        EXPECT_EQ("PRESS SPACE", screen.row_text(23));
    }
}

TEST_F(StandingsTest, YearEndCaptionsAbove) {
    g.backend.type(" ");
    // Something already on screen, which must be gone from row 1 once the captions are up.
    g.console.print_text("the last race");
    show_year_end_standings(g.game);
    EXPECT_EQ("OSK: That's the end of the year.", g.row(1));
    EXPECT_EQ(10, g.colour(1, 1));
    EXPECT_EQ("", g.row(2));
    EXPECT_EQ("TAVIN CRANDEL: Here's the current prize money results:", g.row(3));
    EXPECT_EQ(9, g.colour(3, 1));
    EXPECT_EQ("", g.row(4));
    // Nobody has won money yet, so the tie leaves owner 1 in first place, directly under the blank
    // row 4.
    EXPECT_EQ(table_row(1, "Owner 1", "£      0"), g.row(5));
}

}  // namespace
}  // namespace turfdash
