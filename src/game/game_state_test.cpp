/*
 * Checks the starting state and the seed tables behind it. Each test builds its own state, so none
 * depends on another. The expected names and counts are written out here, so a change to a seed
 * table that touches them has to be made here too.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <set>

#include "game/seed_tables.h"

namespace turfdash {
namespace {

// One loop covers horses and jockeys together, as there are 40 of each and jockey j starts on
// horse j.
TEST(GameStateTest, NewStateHasEveryJockeyOnHisOwnHorseAndNothingWon) {
    const GameState state = new_game_state();
    for (int j = 1; j <= JOCKEY_COUNT; ++j) {
        EXPECT_EQ(j, state.horses[j].jockey);
        EXPECT_EQ(100, state.horses[j].fitness);
        EXPECT_EQ(0, state.horses[j].wins);
        EXPECT_FALSE(state.horses[j].entered);
        EXPECT_EQ(0, state.jockeys[j].wins);
    }
    for (int k = 1; k <= OWNER_COUNT; ++k) {
        EXPECT_EQ(0, state.owners[k].money);
        EXPECT_EQ(k, state.standings_order[k]);
    }
    // The first two horses start unnamed; names run from horse 3 to horse 40, and both ends are
    // checked to catch a shift by one.
    EXPECT_EQ("", state.horses[1].name);
    EXPECT_EQ("", state.horses[2].name);
    EXPECT_EQ("Captain Dibble", state.horses[3].name);
    EXPECT_EQ("The Sands of Time", state.horses[40].name);
    EXPECT_EQ("Correct there", state.agreement_phrases[15]);
}

TEST(GameStateTest, JockeyNamesFollowTheirForm) {
    // A set drops repeats, so 40 entries means that no name occurs twice.
    std::set<std::string_view> distinct(JOCKEY_NAMES.begin(), JOCKEY_NAMES.end());
    EXPECT_EQ(40u, distinct.size());
    int one_initial = 0, two_initials = 0, doctor_initial = 0, doctor_surname = 0;
    int with_blank = 0, with_apostrophe = 0;
    for (std::string_view name : JOCKEY_NAMES) {
        EXPECT_GE(name.size(), 5u) << name;
        EXPECT_LE(name.size(), 15u) << name;
        // No blank may follow a full stop, so initials and surname stand close together.
        EXPECT_EQ(std::string_view::npos, name.find(". ")) << name;
        const bool doctor = name.starts_with("Dr.");
        // The title is taken off first, or its own full stop would get in the way of finding the
        // initials.
        const std::string_view rest = doctor ? name.substr(3) : name;
        const bool initial = rest.size() > 2 && std::isupper(rest[0]) && rest[1] == '.';
        // Counts only after a first initial, so "A.B.Cole" has two and "A.Cole" one.
        const bool second = initial && rest.size() > 4 && std::isupper(rest[2]) && rest[3] == '.';
        if (doctor) {
            (initial ? doctor_initial : doctor_surname)++;
        } else {
            // Without a title a name must begin with an initial, so each name lands in one of the
            // four counters, and their expected values add up to 40.
            EXPECT_TRUE(initial) << name;
            (second ? two_initials : one_initial)++;
        }
        // The comparison adds 0 or 1, so this counts names that hold a blank, not the blanks.
        with_blank += name.find(' ') != std::string_view::npos;
        with_apostrophe += name.find('\'') != std::string_view::npos;
    }
    EXPECT_EQ(31, one_initial);
    EXPECT_EQ(7, two_initials);
    EXPECT_EQ(1, doctor_initial);
    EXPECT_EQ(1, doctor_surname);
    EXPECT_EQ(1, with_blank);
    EXPECT_EQ(1, with_apostrophe);
}

TEST(GameStateTest, ComputerOwnersFollowThePlayers) {
    const struct {
        int players;
        int first_racing_computer;
        int owner_of_lord_peacement;
    } cases[] = {{1, 2, 11}, {3, 4, 13}, {9, 10, 19}};
    // The first seed goes to the owner after the last player and the tenth seed nine places
    // further on: with 3 players, owners 4 and 13.
    for (const auto& c : cases) {
        GameState state = new_game_state();
        state.player_count = c.players;
        seed_computer_owners(state);
        // The last player's own entry must stay untouched; a start one too low would overwrite it.
        EXPECT_EQ("", state.owners[c.players].name);
        EXPECT_EQ("The Foxy Gentleman", state.owners[c.first_racing_computer].name);
        EXPECT_EQ(80, state.owners[c.first_racing_computer].rating);
        EXPECT_EQ("Lord Peacement", state.owners[c.owner_of_lord_peacement].name);
        if (c.owner_of_lord_peacement < 20) {
            // Owner 20 gets seed 19, 17 or 11 as the players number 1, 3 or 9, and each of these
            // bears the same name.
            EXPECT_EQ("Default", state.owners[20].name);
        }
    }
    // With the most players allowed, only ten seeds are used, and the tenth lands on the last
    // owner.
    GameState ten = new_game_state();
    ten.player_count = 10;
    seed_computer_owners(ten);
    EXPECT_EQ("The Foxy Gentleman", ten.owners[11].name);
    EXPECT_EQ("Lord Peacement", ten.owners[20].name);
}

// Takes both horses of the first owner, an odd number in the middle and the last horse, where
// rounding or a wrong bound would show.
TEST(GameStateTest, HorsesGoTwoToAnOwner) {
    GameState state = new_game_state();
    assign_horse_owners(state);
    EXPECT_EQ(1, state.horses[1].owner);
    EXPECT_EQ(1, state.horses[2].owner);
    EXPECT_EQ(4, state.horses[7].owner);
    EXPECT_EQ(20, state.horses[40].owner);
}

}  // namespace
}  // namespace turfdash
