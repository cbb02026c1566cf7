/*
 * Checks the false-start incident by running it on fields of horses with seeded random numbers and
 * comparing the screen and the runner table before and after. A scripted game supplies the
 * console, and a fresh one per seed makes a failure repeatable from its seed. The tests cover a
 * field with nobody left to pick, a long run of incidents on one field, and the share of incidents
 * that call all horses back.
 */
#include "race/first_fence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scripted_game.h"

namespace turfdash {
namespace {

constexpr const char* ALL_BACK = "BRODEN ASHMEAD: All horses back.";
constexpr const char* JUMPED = " jumped first fence and is disqualified.";

// A field of `count` runners, horses 3 upwards (they have names from the start).
void set_field(GameState& state, int count) {
    state.runner_count = count;
    // Slots past `count` are filled too and left in, so an incident that picks outside the field
    // shows up as a change.
    for (int slot = 1; slot <= RUNNER_CAPACITY; ++slot) {
        state.runners[slot].horse = 2 + slot;
        state.runners[slot].state = RUNNER_IN;
    }
}

// Every slot's horse and state, the whole table beyond the field included.
std::vector<std::pair<int, RunnerState>> slots_of(const GameState& state) {
    std::vector<std::pair<int, RunnerState>> slots;
    for (const RunnerSlot& slot : state.runners) slots.emplace_back(slot.horse, slot.state);
    return slots;
}

std::string jumped_line(const GameState& state, int slot) {
    return "BRODEN ASHMEAD: " + state.runner_horse(slot).name + JUMPED;
}

TEST(FirstFenceTest, WithNobodyLeftInAllHorsesAreCalledBack) {
    const struct {
        const char* field;
        int runners;
        int already_out;
    } cases[] = {{"empty field", 0, 0}, {"every runner out", 3, 3}, {"lone runner out", 1, 1}};
    for (const auto& c : cases) {
        // Both outcomes of the incident's roll turn up over these seeds, and with nobody to pick
        // they must end alike.
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            ScriptedGame g("", seed);
            set_field(g.state, c.runners);
            for (int slot = 1; slot <= c.already_out; ++slot)
                g.state.runners[slot].state = RUNNER_OUT;
            const auto before = slots_of(g.state);
            first_fence_incident(g.game);
            ASSERT_EQ(ALL_BACK, g.row(1)) << c.field << ", seed " << seed;
            EXPECT_EQ("", g.row(2));
            EXPECT_EQ(6, g.colour(1, 1));
            // Nothing changes, least of all a slot beyond the field.
            EXPECT_EQ(before, slots_of(g.state)) << c.field << ", seed " << seed;
        }
    }
}

TEST(FirstFenceTest, IncidentsPutOutEachRunnerOnceAndTheLastOneInIsPicked) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        ScriptedGame g("", seed);
        set_field(g.state, 4);
        std::set<std::string> disqualified;
        for (int incident = 1; incident <= 40; ++incident) {
            const auto before = g.state.runners;
            // Row 1 must hold this incident's line, not one left by the incident before.
            g.console.clear_screen();
            first_fence_incident(g.game);
            int newly_out = 0;
            for (int slot = 1; slot <= 4; ++slot) {
                if (before[slot].state == RUNNER_OUT) {
                    ASSERT_EQ(RUNNER_OUT, g.state.runners[slot].state);
                } else if (g.state.runners[slot].state == RUNNER_OUT) {
                    ++newly_out;
                    EXPECT_EQ(jumped_line(g.state, slot), g.row(1));
                    // `second` is false when the line is already in the set, so a horse named
                    // twice fails here.
                    EXPECT_TRUE(disqualified.insert(g.row(1)).second) << g.row(1);
                }
            }
            ASSERT_LE(newly_out, 1);
            if (newly_out == 0) {
                EXPECT_EQ(ALL_BACK, g.row(1)) << "seed " << seed;
            }
            for (int slot = 5; slot <= RUNNER_CAPACITY; ++slot) {
                ASSERT_EQ(RUNNER_IN, g.state.runners[slot].state) << "slot " << slot;
            }
        }
        // Forty incidents leave nobody in: with one runner left, a disqualification took it.
        EXPECT_EQ(4u, disqualified.size()) << "seed " << seed;
    }
}

TEST(FirstFenceTest, AboutOneIncidentInFourCallsAllHorsesBack) {
    int all_back = 0;
    constexpr int INCIDENTS = 4000;
    for (std::uint64_t seed = 1; seed <= INCIDENTS; ++seed) {
        ScriptedGame g("", seed);
        // Eight runners are in, so a call-back here can come from the roll alone.
        set_field(g.state, 8);
        first_fence_incident(g.game);
        if (g.row(1) == ALL_BACK) ++all_back;
    }
    // With 4000 incidents the tolerance of 0.03 accepts about 880 to 1120 call-backs, over four
    // standard deviations either side of 1000.
    EXPECT_NEAR(0.25, static_cast<double>(all_back) / INCIDENTS, 0.03);
}

}  // namespace
}  // namespace turfdash
