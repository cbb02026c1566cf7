/*
 * Prints race cards onto a scripted screen and checks text and colours by position. The fixture
 * seats one player, names the race and types the space that ends the card's wait; the tests then
 * enter horses or leave the field empty.
 */
#include "race/race_card.h"

#include <gtest/gtest.h>

#include "race/entries.h"
#include "scripted_game.h"

namespace turfdash {
namespace {

struct RaceCardTest : testing::Test {
    RaceCardTest() {
        seat_players(state, {{"Alice", "Dobbin", "Trigger"}});
        state.race_name = "3.00 Ascot";
        game.backend.type(" ");
    }
    ScriptedGame game;
    GameState& state = game.state;
};

TEST_F(RaceCardTest, RunnersOneAndTenAndTheirColumns) {
    for (int h = 1; h <= 10; ++h) enter_horse(state, h);
    // A jockey number unlike the horse's shows that the card looks the jockey up through the
    // horse.
    state.horses[1].jockey = 21;
    show_race_card(game.game);

    EXPECT_EQ("OSK: The  10  runners, jockies and owners in the 3.00 Ascot:", game.row(1));
    EXPECT_EQ("", game.row(2));
    const std::string first = game.row(3);
    EXPECT_EQ(" 1 .Dobbin", first.substr(0, 10));
    // Offset 29 in the string is screen column 30.
    EXPECT_EQ(state.jockeys[21].name, first.substr(29, state.jockeys[21].name.size()));
    EXPECT_EQ("Alice", first.substr(49));
    EXPECT_EQ("Alice", game.row(4).substr(49));  // both of her horses carry her name
    const std::string tenth = game.row(12);
    EXPECT_EQ(" 10 .Red Rum", tenth.substr(0, 12));
    EXPECT_EQ(state.jockeys[10].name, tenth.substr(29, state.jockeys[10].name.size()));
    EXPECT_EQ("Mr.A.Vollbrecht", tenth.substr(49));
    EXPECT_EQ("PRESS SPACE", game.row(13));

    EXPECT_EQ(10, game.colour(1, 1));
    EXPECT_EQ(7, game.colour(3, 5));
    EXPECT_EQ(12, game.colour(3, 30));
    EXPECT_EQ(9, game.colour(3, 50));
}

TEST_F(RaceCardTest, LongNamesAreOverwrittenByTheNextColumn) {
    state.horses[1].name = "An Exceedingly Long Horse Name";  // reaches column 34
    state.owners[1].name = "Owner";
    state.jockeys[1].name = "Dr.Fifteen Chars";
    state.jockeys[1].name += "XXXXX";  // reaches column 50
    enter_horse(state, 1);
    show_race_card(game.game);
    const std::string row = game.row(3);
    // The name fills columns 5 to 34, and the jockey at 30 leaves its first 25 characters.
    EXPECT_EQ(" 1 .An Exceedingly Long Horse", row.substr(0, 29));
    EXPECT_EQ("Dr.Fifteen CharsXXXX", row.substr(29, 20));
    EXPECT_EQ("Owner", row.substr(49));
}

TEST_F(RaceCardTest, EmptyFieldShowsTheHeadingAndThePrompt) {
    show_race_card(game.game);
    EXPECT_EQ("OSK: The  0  runners, jockies and owners in the 3.00 Ascot:", game.row(1));
    // The heading's two line ends put the cursor on row 3, and the prompt comes one row further
    // down.
    EXPECT_EQ("PRESS SPACE", game.row(4));
    EXPECT_EQ("", game.row(3));
}

}  // namespace
}  // namespace turfdash
