/*
 * Checks the jockey shuffle over thousands of calls, then the state that preparing a race leaves
 * behind. The shuffle runs again and again on one game state, so its checks look at both the
 * change made by a call and what has built up since the start. The second test dirties the same
 * state before each race of a year and looks at what was reset.
 */
#include "season/season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "scripted_game.h"

namespace turfdash {
namespace {

// Parity of the permutation held by the jockey fields: every real swap flips it.
bool odd_permutation(const GameState& state) {
    // Horse and jockey numbers start at 1, so index 0 stays unused.
    std::array<bool, JOCKEY_COUNT + 1> seen{};
    int transpositions = 0;
    for (int start = 1; start <= HORSE_COUNT; ++start) {
        int length = 0;
        // Follows one cycle from horse to the horse numbered as its jockey, until it meets a horse
        // already seen. A start inside an earlier cycle gives length 0 and is not counted twice.
        for (int h = start; !seen[h]; h = state.horses[h].jockey) {
            seen[h] = true;
            ++length;
        }
        // A cycle of n horses takes n - 1 swaps: jockeys 2, 3, 1 on horses 1, 2, 3 make one cycle
        // of three, so two swaps and an even permutation.
        if (length > 0) transpositions += length - 1;
    }
    return transpositions % 2 == 1;
}

TEST(ShuffleJockeysTest, ManyShufflesKeepAPermutationOfTheFirstTwentyFive) {
    GameState state = new_game_state();
    Random random(7);
    std::array<bool, HORSE_COUNT + 1> changed_hands{};
    for (int shuffle = 1; shuffle <= 5000; ++shuffle) {
        const GameState before = state;
        shuffle_jockeys(state, random);

        // Seven swaps, none of a horse with itself: the parity flips every time.
        ASSERT_EQ(shuffle % 2 == 1, odd_permutation(state)) << shuffle;
        int moved = 0;
        for (int h = 1; h <= HORSE_COUNT; ++h) {
            if (state.horses[h].jockey != before.horses[h].jockey) ++moved;
            if (state.horses[h].jockey != h) changed_hands[h] = true;
        }
        // Seven swaps touch two horses each, so 14 is the ceiling; a horse drawn twice makes it
        // fewer.
        ASSERT_LE(moved, 14);
    }
    std::array<int, JOCKEY_COUNT> jockeys{};
    for (int h = 1; h <= HORSE_COUNT; ++h) jockeys[h - 1] = state.horses[h].jockey;
    std::ranges::sort(jockeys);
    for (int j = 1; j <= JOCKEY_COUNT; ++j) EXPECT_EQ(j, jockeys[j - 1]);
    for (int h = 1; h <= 25; ++h) EXPECT_TRUE(changed_hands[h]) << h;
    for (int h = 26; h <= HORSE_COUNT; ++h) EXPECT_EQ(h, state.horses[h].jockey);
}

TEST(PrepareRaceTest, ClearsTheLastRaceAndSetsTheMarginOfOrdinaryRaces) {
    ScriptedGame game;
    GameState& state = game.state;
    // A margin no race sets, so race 1 passes only if its own margin is written.
    state.entry_margin = 99;
    const int margins[] = {2, 4, 4, 5, 5};  // races 3 and 5 keep the margin before them
    for (int race = 1; race <= 5; ++race) {
        state.race_number = race;
        state.horses[7].entered = true;
        state.horses[33].entered = true;
        state.runner_count = 12;
        state.runners[4].state = RUNNER_OUT;
        state.runners[35].state = RUNNER_OUT;
        prepare_race(game.game);
        EXPECT_EQ(margins[race - 1], state.entry_margin) << race;
        EXPECT_EQ(0, state.runner_count);
        for (const Horse& horse : state.horses) EXPECT_FALSE(horse.entered);
        for (const RunnerSlot& slot : state.runners) EXPECT_EQ(RUNNER_IN, slot.state);
    }
}

}  // namespace
}  // namespace turfdash
