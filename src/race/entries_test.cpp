/*
 * Checks who gets into a race, from the single entry rules up to a full round of entries. The rule
 * tests set one horse's fitness just at or just below a threshold and look at its flag, the runner
 * count and the last slot. The stable boy tests type answers into a scripted console, and the last
 * two tests run take_entries over the whole field to check the order and the split between players
 * and computer owners.
 */
#include "race/entries.h"

#include <gtest/gtest.h>

#include "scripted_game.h"

namespace turfdash {
namespace {

// One human player (horses 1 and 2); the computer owners that race are, by horse:
// 3-4 The Foxy Gentleman 80, 5-6 Osric Wimbleford 84, 13-14 Baron Snozz 64,
// 17-18 Sir Bartram Quayle 74, 19-20 Benjamin Eggweather 68.
struct EntriesTest : testing::Test {
    EntriesTest() {
        seat_players(state, {{"Alice", "Dobbin", "Trigger"}});
        state.year = 1;
    }
    // Counts the flags independently of runner_count, so that tests can check that the two agree.
    int entered_count() const {
        int count = 0;
        for (const Horse& horse : state.horses) count += horse.entered ? 1 : 0;
        return count;
    }
    ScriptedGame game;
    // A reference into the scripted game, so assigning a new state to it replaces the state that
    // the game itself uses. It must be declared after game, which has to exist first.
    GameState& state = game.state;
};

TEST_F(EntriesTest, ComputerRulesAtTheirThresholds) {
    struct Case {
        const char* what;
        RaceKind kind;
        int race_number;
        int year;
        int horse;
        int fitness;
        // How many horses are put in the field beforehand, starting from horse 1. The cases that
        // use it test horse 13, so the two never overlap.
        int already_entered;
        bool enters;
    };
    const auto ordinary = RaceKind::ordinary;
    const auto trophy = RaceKind::trophy;
    const auto national = RaceKind::national;
    // The thresholds follow from the owners' ratings. Horse 5 is rated 84, so it needs 86, 88 and
    // 89 in races 1, 2 and 4, 84 in the trophy and 74 in the national. Horse 13 is rated 64, so in
    // the national the floor of 66 decides, not 54. In race 2 it needs only 68, so at 84 just the
    // saving rule can keep it out, and only with three already in.
    const Case cases[] = {
        {"race 1 margin 2 exactly", ordinary, 1, 1, 5, 86, 0, true},
        {"race 1 one short", ordinary, 1, 1, 5, 85, 0, false},
        {"race 2 margin 4 exactly", ordinary, 2, 1, 5, 88, 0, true},
        {"race 2 one short", ordinary, 2, 1, 5, 87, 0, false},
        {"race 4 margin 5 exactly", ordinary, 4, 1, 5, 89, 0, true},
        {"race 4 one short", ordinary, 4, 1, 5, 88, 0, false},
        {"special second horse at 97", ordinary, 1, 1, 4, 97, 0, false},
        {"special second horse at 98", ordinary, 1, 1, 4, 98, 0, true},
        {"special first horse at 97", ordinary, 1, 1, 3, 97, 0, true},
        {"other special second at 97", ordinary, 4, 1, 18, 97, 0, false},
        {"other special second at 98", ordinary, 4, 1, 18, 98, 0, true},
        {"race 2 saving, three in", ordinary, 2, 1, 13, 84, 3, false},
        {"race 2 saving, two in", ordinary, 2, 1, 13, 84, 2, true},
        {"race 2 saving spares 85", ordinary, 2, 1, 13, 85, 3, true},
        {"race 1 never saves", ordinary, 1, 1, 13, 84, 3, true},
        {"race 4 never saves", ordinary, 4, 1, 13, 84, 3, true},
        {"rated 84 is not saving", ordinary, 2, 1, 5, 84, 0, false},
        {"trophy at rating", trophy, 3, 1, 5, 84, 0, true},
        {"trophy below rating", trophy, 3, 1, 5, 83, 0, false},
        {"trophy keeps no second horse back", trophy, 3, 1, 4, 80, 0, true},
        {"national at rating - 10", national, 5, 1, 5, 74, 0, true},
        {"national below rating - 10", national, 5, 2, 5, 73, 0, false},
        {"national at 66", national, 5, 1, 13, 66, 0, true},
        {"national below 66", national, 5, 2, 13, 65, 0, false},
        {"last national takes all", national, 5, 3, 13, 0, 0, true},
        {"last national, below nought", national, 5, 3, 5, -7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new state, because flags and runners from the case before would
        // change the count and the saving rule. This also drops the player seated by the fixture,
        // so the count and the owners are set up again.
        state = new_game_state();
        state.player_count = 1;
        seed_computer_owners(state);
        assign_horse_owners(state);
        state.year = c.year;
        state.race_number = c.race_number;
        // Margins of 2, 4 and 5 for races 1, 2 and 4. The trophy and national rules don't read the
        // margin, so the 4 they get here has no effect.
        state.entry_margin = c.race_number == 1 ? 2 : c.race_number == 4 ? 5 : 4;
        for (int h = 1; h <= c.already_entered; ++h) enter_horse(state, h);
        state.horses[c.horse].fitness = c.fitness;

        switch (c.kind) {
            case RaceKind::ordinary:
                decide_ordinary_entry(state, c.horse);
                break;
            case RaceKind::trophy:
                decide_trophy_entry(state, c.horse);
                break;
            case RaceKind::national:
                decide_national_entry(state, c.horse);
                break;
        }
        EXPECT_EQ(c.enters, state.horses[c.horse].entered);
        // A refused horse must leave the count alone, and an entered one must add exactly one.
        EXPECT_EQ(c.already_entered + (c.enters ? 1 : 0), state.runner_count);
        if (c.enters) {
            EXPECT_EQ(c.horse, state.runners[state.runner_count].horse);
        }
    }
}

// The accepted no is a single letter, in either case, after leading spaces are dropped and the
// text is cut at a comma. "no" is too long and "N " keeps its trailing space, so both enter the
// horse.
TEST_F(EntriesTest, StableBoyRestsOnlyOnNOrLowerN) {
    const struct {
        const char* typed;
        bool enters;
    } cases[] = {
        {"N\r", false}, {"n\r", false}, {"  N,more\r", false}, {"no\r", true},
        {"No\r", true}, {"N \r", true}, {"Y\r", true},         {"\r", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        state.horses[1].entered = false;
        // enter_horse only adds, so without this reset the count would grow from one answer to the
        // next.
        state.runner_count = 0;
        game.backend.type(c.typed);
        ask_stable_boy(game.game, 1);
        EXPECT_EQ(c.enters, state.horses[1].entered);
        EXPECT_EQ(c.enters ? 1 : 0, state.runner_count);
    }
}

TEST_F(EntriesTest, StableBoyQuestionAtFullFitness) {
    state.race_name = "3.00 Ascot";
    game.backend.type("\r");
    ask_stable_boy(game.game, 1);
    // The question starts with a line end, which leaves row 1 empty on a fresh screen.
    EXPECT_EQ("", game.row(1));
    // The extra spaces around 100 come from print_number, not from the texts beside it.
    EXPECT_EQ("STABLE BOY: Dobbin is at  100 % fitness.", game.row(2));
    EXPECT_EQ("Alice, should he run in the 3.00 Ascot?", game.row(3));
    EXPECT_EQ("Yes: Just press [ENTER]. No: Type N and press [ENTER]:", game.row(4));
    EXPECT_EQ(12, game.colour(2, 1));
    EXPECT_EQ(12, game.colour(3, 1));
    EXPECT_EQ(7, game.colour(4, 1));
    // The grey of the prompt stays the current colour afterwards; the function doesn't restore the
    // one it found.
    EXPECT_EQ(7, game.console.screen().colour());
}

TEST_F(EntriesTest, OnePlayerIsAskedTwiceAndComputersFillTheRestInHorseOrder) {
    state.race_number = 1;
    state.entry_margin = 2;
    state.horses[4].fitness = 97;  // held back by its special owner
    state.horses[6].fitness = 50;  // Osric's second horse is too tired
    // The first answer rests horse 1, and the bare Enter runs horse 2.
    game.backend.type("N\r\r");
    take_entries(game.game, RaceKind::ordinary);

    const std::string screen = game.console.screen().text();
    int questions = 0;
    // Searching on from one past the last match finds each question once and ends when none is
    // left.
    for (auto at = screen.find("STABLE BOY:"); at != std::string::npos;
         at = screen.find("STABLE BOY:", at + 1)) {
        ++questions;
    }
    EXPECT_EQ(2, questions);
    EXPECT_FALSE(state.horses[1].entered);
    EXPECT_TRUE(state.horses[2].entered);
    // The Foxy Gentleman's first horse has an odd number, so the rule that holds back horse 4
    // doesn't apply to it.
    EXPECT_TRUE(state.horses[3].entered);
    EXPECT_FALSE(state.horses[4].entered);
    EXPECT_FALSE(state.horses[6].entered);
    EXPECT_EQ(entered_count(), state.runner_count);
    int last = 0;
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        // Starting from 0, every slot must hold a higher horse number than the slot before, which
        // also rules out duplicates.
        EXPECT_LT(last, state.runners[slot].horse);
        last = state.runners[slot].horse;
        EXPECT_TRUE(state.horses[last].entered);
    }
    // Resting horse 1 leaves no gap: the first horse to enter takes slot 1.
    EXPECT_EQ(2, state.runners[1].horse);
    for (int h = 21; h <= HORSE_COUNT; ++h) EXPECT_FALSE(state.horses[h].entered);
}

TEST_F(EntriesTest, TenPlayersAreAskedAboutEveryRacingHorse) {
    state = new_game_state();
    state.player_count = 10;
    seed_computer_owners(state);
    assign_horse_owners(state);
    state.race_name = "Grand National";
    state.year = YEARS_IN_A_GAME;  // would enter every computer horse, were there one
    std::string answers;
    // Every third horse is rested: 3, 6, 9, 12, 15 and 18. That is six of 20, which leaves the 14
    // runners expected below.
    for (int h = 1; h <= RACING_HORSES; ++h) answers += h % 3 == 0 ? "n\r" : "\r";
    game.backend.type(answers);
    take_entries(game.game, RaceKind::national);
    // If a horse had gone to the national rule instead of a player, the last year would have
    // entered it, and a multiple of three would fail here.
    for (int h = 1; h <= RACING_HORSES; ++h) EXPECT_EQ(h % 3 != 0, state.horses[h].entered) << h;
    EXPECT_EQ(14, state.runner_count);
    EXPECT_EQ(entered_count(), state.runner_count);
}

}  // namespace
}  // namespace turfdash
