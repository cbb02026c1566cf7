/*
 * Checks placing, movement, cancelling and payment, mostly with races whose course is fixed by
 * fitness rather than luck: a runner moves at each step or not at all. `RaceTest` seats two
 * players and scripts two spaces, for the card and for the track, so `track` reads the screen kept
 * at the second wait and the final screen holds the result. Elapsed steps come from the ticks
 * between those two waits. The last test runs a single step and compares it with a copy of the
 * generator.
 */
#include "race/race.h"

#include <gtest/gtest.h>

#include "race/entries.h"
#include "scripted_game.h"
#include "scripted_players.h"

namespace turfdash {
namespace {

constexpr int ALWAYS_MOVES = 201;  // beats every draw from 1 to 200
// The draw is at least 1 and fitness must be above it.
constexpr int NEVER_MOVES = 1;

TEST(PlacingTest, FinishersTakeThePlacesInSlotOrderAndNeverTwo) {
    Placing placing;
    // Step one: slots 2 and 4 reach the finish together; the lower slot wins the dead heat.
    for (int slot : {2, 4}) place_finisher(placing, slot);
    EXPECT_EQ((Placing{{2, 4, 0, 0}}), placing);
    // Step two: the finished runners are met again, then slots 5, 6 and 7 arrive together.
    for (int slot : {2, 4, 5, 6, 7}) place_finisher(placing, slot);
    // Slot 7 finds the four places taken, and the repeats of 2 and 4 change nothing.
    EXPECT_EQ((Placing{{2, 4, 5, 6}}), placing);
    EXPECT_EQ(3, deciding_place(0));
    EXPECT_EQ(4, deciding_place(2));
    EXPECT_EQ(4, deciding_place(3));
}

// Two players, Alice (horses 1, 2) and Bob (3, 4); computer owners from horse 5.
struct RaceTest : testing::Test {
    RaceTest() {
        seat_players(state, {{"Alice", "Dobbin", "Trigger"}, {"Bob", "Shadowfax", "Binky"}});
        set_race(1, 30, 0);
        // The prizes differ, so an owner's money tells which places were paid.
        state.first_prize = 6000;
        state.second_prize = 3000;
        state.third_prize = 1500;
        state.fourth_prize = 900;
        backend.keep_screens = true;
    }
    void set_race(int race_number, int finish_column, int race_grade) {
        state.race_number = race_number;
        state.finish_column = finish_column;
        state.race_grade = race_grade;
        state.race_name = "Test Stakes";
    }
    // Horses take slots in the order listed, so the first pair runs in slot 1.
    void enter(std::initializer_list<std::pair<int, int>> horses_and_fitness) {
        for (auto [horse, fitness] : horses_and_fitness) {
            state.horses[horse].fitness = fitness;
            enter_horse(state, horse);
        }
    }
    // The track as it stood at the space-bar wait after the race.
    const Screen& track() const { return backend.screens.at(1); }
    std::string track_row(int row) const { return track().row_text(row); }
    long money(int owner) const { return state.owners[owner].money; }

    // Each step ends on the next tick: the card's and the track's key waits are the steps apart.
    long steps() const { return backend.key_wait_ticks.at(1) - backend.key_wait_ticks.at(0) - 1; }

    // Members are built in this order: the console needs the backend, and the game needs the
    // state, console and generator.
    ClockLimit backend{"  ", 20000};  // the card, then the track
    Console console{backend};
    GameState state = new_game_state();
    Random random{5};
    Game game{state, console, random};
};

TEST_F(RaceTest, DeadHeatGoesToTheLowerSlotAndTheFourthOfAnOrdinaryRaceIsUnpaid) {
    enter({{1, ALWAYS_MOVES}, {3, ALWAYS_MOVES}, {5, ALWAYS_MOVES}, {7, ALWAYS_MOVES}});
    run_race(game);

    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(std::string(29, ' ') + "╓", track_row(row)) << row;  // on the finish marker
    }
    EXPECT_EQ("PRESS SPACE", track_row(6));
    // All four arrive in the same step (28 moves): slots 1 to 3 are placed, slot 4 gets fourth,
    // which an ordinary race neither reads out nor pays.
    EXPECT_EQ(28, steps());
    const std::string result = console.screen().text();
    EXPECT_NE(std::string::npos, result.find("OSK: The winner was Dobbin of Alice"));
    EXPECT_NE(std::string::npos, result.find("OSK: Second was Shadowfax of Bob"));
    EXPECT_NE(std::string::npos, result.find("TAVIN CRANDEL: Third was Golden Sunflower of "));
    EXPECT_EQ(std::string::npos, result.find("Fourth"));
    EXPECT_EQ(6000, money(1));
    EXPECT_EQ(3000, money(2));
    EXPECT_EQ(1500, money(3));
    EXPECT_EQ(0, money(4));
    EXPECT_EQ(1, state.horses[1].wins);
}

TEST_F(RaceTest, TrackShowsMarkersInWhiteAndHorsesInTheirOwnersColours) {
    // Slots 2 and 5 stand still, one with a player's horse and one with a computer owner's, so
    // both colours are seen at the start as well as at the finish.
    enter({{1, ALWAYS_MOVES},
           {2, NEVER_MOVES},
           {5, ALWAYS_MOVES},
           {6, ALWAYS_MOVES},
           {8, NEVER_MOVES}});
    run_race(game);

    const Screen& screen = track();
    EXPECT_EQ(" ╓" + std::string(27, ' ') + "Φ", track_row(2));  // never left the start
    EXPECT_EQ(std::string(29, ' ') + "╓", track_row(1));
    EXPECT_EQ(0xD6, screen.at(1, 30).glyph);
    EXPECT_EQ(0xE8, screen.at(2, 30).glyph);
    EXPECT_EQ(0xD6, screen.at(5, 2).glyph);
    EXPECT_EQ(' ', screen.at(5, 1).glyph);
    EXPECT_EQ(15, screen.at(2, 30).colour);
    EXPECT_EQ(15, screen.at(5, 30).colour);
    EXPECT_EQ(12, screen.at(1, 30).colour);  // Alice's
    EXPECT_EQ(12, screen.at(2, 2).colour);
    EXPECT_EQ(7, screen.at(3, 30).colour);  // computer owners'
    EXPECT_EQ(7, screen.at(5, 2).colour);
    EXPECT_EQ("", track_row(6));
    EXPECT_EQ("PRESS SPACE", track_row(7));
}

TEST_F(RaceTest, FieldOneShortOfTheMinimumIsCancelledAfterTheCard) {
    const struct {
        int race_number;
        int finish_column;
        int race_grade;
        int runners;
    } cases[] = {{1, 30, 0, 2}, {3, 32, 2, 4}, {2, 30, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race_number);
        // The three cases share one game, so the field and the entries of the case before are
        // undone first.
        state.runner_count = 0;
        for (int h = 1; h <= RACING_HORSES; ++h) {
            state.horses[h].entered = false;
            state.horses[h].fitness = 50;
        }
        set_race(c.race_number, c.finish_column, c.race_grade);
        for (int h = 1; h <= c.runners; ++h) enter_horse(state, h);
        // A cancelled race waits at the card alone, so one space a case is enough.
        backend.type(" ");
        run_race(game);
        // The prompt stands below the last runner's row: row 5 for two runners, 7 for four.
        const int prompt_row = c.runners == 0 ? 4 : c.runners + 3;
        EXPECT_EQ("PRESS SPACE", console.screen().row_text(prompt_row));
        EXPECT_EQ("BRODEN ASHMEAD: Race cancelled!! Too few horses!!!",
                  console.screen().row_text(prompt_row + 1));
        EXPECT_EQ(6, console.screen().at(prompt_row + 1, 1).colour);
        for (int h = 1; h <= RACING_HORSES; ++h) {
            // The bonus of 8 takes 50 to 58, so 59 to 60 means 1 or 2 more; horses that were not
            // entered gain too.
            EXPECT_GE(state.horses[h].fitness, 59);
            EXPECT_LE(state.horses[h].fitness, 60);
        }
        for (int k = 1; k <= OWNER_COUNT; ++k) EXPECT_EQ(0, money(k));
    }
}

TEST_F(RaceTest, MinimumFieldIsRaced) {
    set_race(3, 32, 2);
    enter({{1, ALWAYS_MOVES},
           {2, ALWAYS_MOVES},
           {3, ALWAYS_MOVES},
           {4, ALWAYS_MOVES},
           {5, ALWAYS_MOVES}});
    run_race(game);
    EXPECT_EQ(30, steps());
    // Alice's horses hold slots 1 and 2, Bob's 3 and 4, and the fourth place is paid at this
    // grade.
    EXPECT_EQ(6000 + 3000, money(1));
    EXPECT_EQ(1500 + 900, money(2));
}

// A race whose places cannot all be filled ends when nobody left could still finish, with the
// places it has; only those are read out and paid.
TEST_F(RaceTest, OrdinaryRaceWithTwoRunnersAbleToFinishEndsWithTwoPlaces) {
    // Slots 2 and 4 take first and second after 28 steps. Slots 1 and 3 cannot beat a draw, so the
    // race ends with third still free.
    enter({{1, NEVER_MOVES}, {2, ALWAYS_MOVES}, {3, 0}, {4, ALWAYS_MOVES}});
    run_race(game);
    EXPECT_EQ(28, steps());
    const std::string result = console.screen().text();
    EXPECT_NE(std::string::npos, result.find("OSK: The winner was Trigger of Alice"));
    EXPECT_NE(std::string::npos, result.find("OSK: Second was Binky of Bob"));
    EXPECT_EQ(std::string::npos, result.find("Third"));
    EXPECT_EQ(6000, money(1));
    EXPECT_EQ(3000, money(2));
}

TEST_F(RaceTest, RunnersOutOfTheRaceNeverMoveAndNeverPlace) {
    set_race(3, 32, 2);
    enter({{1, ALWAYS_MOVES},
           {2, ALWAYS_MOVES},
           {3, ALWAYS_MOVES},
           {4, ALWAYS_MOVES},
           {5, ALWAYS_MOVES}});
    // Five runners are still counted, so the race is not cancelled. Three can finish, and the
    // fourth place, which decides a grade 2 race, stays free.
    state.runners[1].state = RUNNER_OUT;
    state.runners[4].state = RUNNER_OUT;
    run_race(game);
    EXPECT_EQ(0xD6, track().at(1, 2).glyph);
    EXPECT_EQ(0xD6, track().at(4, 2).glyph);
    const std::string result = console.screen().text();
    EXPECT_NE(std::string::npos, result.find("OSK: The winner was Trigger of Alice"));
    EXPECT_NE(std::string::npos, result.find("OSK: Second was Shadowfax of Bob"));
    EXPECT_NE(std::string::npos, result.find("TAVIN CRANDEL: Third was Golden Sunflower"));
    EXPECT_EQ(std::string::npos, result.find("Fourth"));
    EXPECT_EQ(6000, money(1));
    EXPECT_EQ(3000, money(2));
    EXPECT_EQ(1500, money(3));
    EXPECT_EQ(0, state.horses[1].wins);
}

TEST_F(RaceTest, RaceThatNobodyCanFinishEndsAfterOneStep) {
    // Fitness below zero acts like 0 or 1: no draw is low enough.
    enter({{1, NEVER_MOVES}, {2, 0}, {3, -12}});
    run_race(game);
    EXPECT_EQ(1, steps());
    const std::string result = console.screen().text();
    EXPECT_EQ(std::string::npos, result.find("winner"));
    for (int k = 1; k <= OWNER_COUNT; ++k) EXPECT_EQ(0, money(k));
}

TEST_F(RaceTest, EveryRunnerDrawsInEveryStep) {
    enter({{1, NEVER_MOVES}, {2, 100}, {3, 100}, {4, 100}, {5, NEVER_MOVES}});
    state.finish_column = 30;
    // A step run on its own has no track drawn before it, so the columns are set by hand.
    for (int slot = 1; slot <= state.runner_count; ++slot) state.runners[slot].column = 2;
    state.runners[3].column = 30;  // finished already
    // Copied before the step, the twin yields the same draws again.
    Random twin = random;
    Placing placing;
    run_race_step(game, placing);
    for (int slot = 1; slot <= 5; ++slot) {
        const int draw = twin.upto(200);
        // Slots 2 and 4 reach column 3 on a draw of 1 to 99; the others stay where they were.
        const int expected = slot == 2 || slot == 4 ? 2 + (100 > draw ? 1 : 0) : slot == 3 ? 30 : 2;
        EXPECT_EQ(expected, state.runners[slot].column) << slot;
    }
    // Equal next values show that the step took five draws, one a runner, even for the finished
    // and the unfit.
    EXPECT_EQ(twin.uniform(), random.uniform());
    // Slot 3 is placed for standing on the finish, though it did not move in this step.
    EXPECT_EQ((Placing{{3, 0, 0, 0}}), placing);
}

}  // namespace
}  // namespace turfdash
