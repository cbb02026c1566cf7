/*
 * Checks what settling a race puts on the screen, pays out, and does to wins and fitness. The
 * settling tests hand a ready-made placing to settle_race and then read the rows, the money and
 * the win counts. Where a single outcome depends on chance, a twin generator in the same state
 * replays the draws in the order the code makes them. The range tests run many seeds and compare
 * the lowest and highest fitness seen with the exact ends of the range.
 */
#include "race/result.h"

#include <gtest/gtest.h>

#include "race/entries.h"
#include "scripted_game.h"

namespace turfdash {
namespace {

// Two players, Alice (horses 1, 2) and Bob (3, 4); computer owners from horse 5.
struct ResultTest : testing::Test {
    ResultTest() {
        seat_players(state, {{"Alice", "Dobbin", "Trigger"}, {"Bob", "Shadowfax", "Binky"}});
        // Entered in order, so slot and horse numbers agree and the tests can write placings as
        // horse numbers.
        for (int h : {1, 2, 3, 4, 5}) enter_horse(state, h);
        // Four different prizes, so money paid for the wrong place shows in the totals.
        state.first_prize = 6000;
        state.second_prize = 3000;
        state.third_prize = 1500;
        state.fourth_prize = 900;
    }
    long money(int owner) const { return state.owners[owner].money; }
    int screen_rows_starting(std::string_view start) const {
        int count = 0;
        // Matches the start of a row wherever it stands on the screen, so a count of 0 means the
        // line was not read out at all.
        for (int r = 1; r <= SCREEN_ROWS; ++r) count += game.row(r).starts_with(start) ? 1 : 0;
        return count;
    }
    // Must stay declared before state, which is bound to a member of it.
    ScriptedGame game;
    GameState& state = game.state;
};

TEST_F(ResultTest, OneOwnerWithTwoPlacedHorsesIsReadOutAndPaidTwice) {
    state.horses[1].jockey = 22;  // the jockey of this race, whoever rides next time
    // Copied before settling, then drawn from in the order settle_race draws: the phrase first,
    // the one in 17 for the news second. A new draw ahead of either in the code would upset both
    // predictions.
    Random twin = game.random;
    const std::string phrase = state.agreement_phrases[twin.upto(PHRASE_COUNT)];
    const bool news = twin.one_in(17);

    Placing placing;
    placing[1] = 1;  // Dobbin, Alice
    placing[2] = 3;  // Shadowfax, Bob
    placing[3] = 2;  // Trigger, Alice
    settle_race(game.game, placing);

    EXPECT_EQ("OSK:What a fabbydoozle race!!", game.row(1));
    EXPECT_EQ("TAVIN CRANDEL:" + phrase + ", Osk", game.row(2));
    EXPECT_EQ("OSK: The winner was Dobbin of Alice - £ 6000", game.row(3));
    EXPECT_EQ("TAVIN CRANDEL: Ridden by " + state.jockeys[22].name, game.row(4));
    EXPECT_EQ("OSK: Second was Shadowfax of Bob - £ 3000", game.row(5));
    EXPECT_EQ("TAVIN CRANDEL: Third was Trigger of Alice - £ 1500", game.row(6));
    EXPECT_EQ("OSK: Thank you Taviny Boy.", game.row(7));
    EXPECT_EQ(news ? "OSK: And now to Elspa Trennick for the news." : "", game.row(8));
    // Colour goes with the speaker: 10 on the OSK rows, 9 on the TAVIN CRANDEL rows.
    for (int r : {1, 3, 5, 7}) EXPECT_EQ(10, game.colour(r, 1)) << r;
    for (int r : {2, 4, 6}) EXPECT_EQ(9, game.colour(r, 1)) << r;

    EXPECT_EQ(6000 + 1500, money(1));
    EXPECT_EQ(3000, money(2));
    EXPECT_EQ(1, state.horses[1].wins);
    EXPECT_EQ(0, state.horses[3].wins);
    EXPECT_EQ(1, state.jockeys[22].wins);
    EXPECT_EQ(0, state.jockeys[1].wins);
}

TEST_F(ResultTest, OrdinaryRaceNeitherReadsOutNorPaysAFourthPlace) {
    Placing placing;
    // The fourth place is filled, so it is the race's grade and not an empty slot that leaves
    // horse 5 unpaid.
    placing.slots = {1, 2, 3, 5};
    settle_race(game.game, placing);
    EXPECT_EQ(0, screen_rows_starting("TAVIN CRANDEL: Fourth was"));
    EXPECT_EQ(0, money(3));  // horse 5's owner
    EXPECT_EQ(6000 + 3000, money(1));
    EXPECT_EQ(1500, money(2));
}

TEST_F(ResultTest, TrophyAndNationalReadOutAndPayFourPlaces) {
    state.race_grade = 2;
    Placing placing;
    // Horses 4 and 3 are both Bob's, so second and third bring him 3000 + 1500, while Trigger's
    // fourth brings Alice 900.
    placing.slots = {5, 4, 3, 2};
    settle_race(game.game, placing);
    EXPECT_EQ(1, screen_rows_starting("TAVIN CRANDEL: Fourth was Trigger of Alice - £ 900"));
    EXPECT_EQ(900, money(1));
    EXPECT_EQ(3000 + 1500, money(2));
    EXPECT_EQ(6000, money(3));
}

TEST_F(ResultTest, RaceWithTooFewFinishersReadsOutAndPaysOnlyThePlacesTaken) {
    state.race_grade = 3;
    Placing placing;
    // Four places could be taken at this grade, but counting stops at the first 0, which leaves
    // two to read out and pay.
    placing.slots = {4, 1, 0, 0};
    settle_race(game.game, placing);
    EXPECT_EQ(1, screen_rows_starting("OSK: The winner was Binky of Bob"));
    EXPECT_EQ(1, screen_rows_starting("OSK: Second was Dobbin of Alice"));
    EXPECT_EQ(0, screen_rows_starting("TAVIN CRANDEL: Third was"));
    EXPECT_EQ(0, screen_rows_starting("TAVIN CRANDEL: Fourth was"));
    EXPECT_EQ(6000, money(2));
    EXPECT_EQ(3000, money(1));
    for (int k = 3; k <= OWNER_COUNT; ++k) EXPECT_EQ(0, money(k)) << k;
}

TEST_F(ResultTest, RaceThatNobodyFinishedNamesNoWinnerAndCountsNoWin) {
    const GameState before = state;
    settle_race(game.game, Placing{});
    EXPECT_EQ("OSK:What a fabbydoozle race!!", game.row(1));
    // With no places to call, the thanks come straight after the two opening rows.
    EXPECT_EQ("OSK: Thank you Taviny Boy.", game.row(3));
    EXPECT_EQ(0, screen_rows_starting("TAVIN CRANDEL: Ridden by"));
    for (int k = 1; k <= OWNER_COUNT; ++k) EXPECT_EQ(0, money(k));
    for (int h = 1; h <= HORSE_COUNT; ++h) EXPECT_EQ(0, state.horses[h].wins);
    for (int j = 1; j <= JOCKEY_COUNT; ++j) EXPECT_EQ(0, state.jockeys[j].wins);
    // A runner loses at least 10 + 1 - 4 = 7 besides the grade, so fitness falls whatever is
    // drawn.
    EXPECT_LT(state.horses[1].fitness, before.horses[1].fitness);  // they ran all the same
}

// The news line follows a pause and is still in OSK's colour, so midnight in that pause leaves
// it red, as the "Timing Error" before it.
TEST(ResultNewsTest, NewsAfterATimingErrorIsRed) {
    // Looks for a seed whose second draw brings the news; the first draw is spent on the phrase,
    // as it is in the settling.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        Random twin(seed);
        twin.upto(PHRASE_COUNT);
        if (twin.one_in(17)) break;
    }
    ScriptedGame game("", seed);
    // An empty placing leaves just two pauses up to the news, one before the thanks and one before
    // the news. Each place taken would add another and move midnight to a different line.
    game.backend.set_tick(TICKS_PER_DAY - 35);  // the second pause spans midnight
    settle_race(game.game, Placing{});
    EXPECT_EQ("OSK: Thank you Taviny Boy.", game.row(3));
    EXPECT_EQ(10, game.colour(3, 1));
    EXPECT_EQ("Timing Error! Game continues.", game.row(4));
    EXPECT_EQ("OSK: And now to Elspa Trennick for the news.", game.row(5));
    EXPECT_EQ(4, game.colour(5, 1));
}

TEST(RaceFitnessTest, RunnersLoseAndRestersGainWithinTheirRanges) {
    struct Case {
        const char* what;
        bool entered;
        int race_grade;
        int fitness;
        int lowest;
        int highest;
    };
    // With a and b from 1 to 4, a runner loses the grade + 10 + a - b: at grade 0, 50 falls to
    // between 50 - 13 = 37 and 50 - 7 = 43. A rested horse gains 13 + a + b, so 50 rises to
    // between 65 and 71, whatever the grade. From 82 the best gain gives 103, which the cap cuts
    // to 100.
    const Case cases[] = {
        {"ordinary runner", true, 0, 50, 37, 43},
        {"trophy runner", true, 2, 50, 35, 41},
        {"national runner", true, 3, 50, 34, 40},
        {"runner has no floor", true, 3, 5, -11, -5},
        {"runner below nought", true, 0, -20, -33, -27},
        {"rested", false, 0, 50, 65, 71},
        {"rested near the top", false, 3, 82, 97, 100},
        {"rested at the top", false, 0, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting values far outside the ranges, so the first fitness seen replaces both.
        int seen_low = 1000;
        int seen_high = -1000;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            GameState state = new_game_state();
            state.race_grade = c.race_grade;
            for (int h = 1; h <= RACING_HORSES; ++h) {
                state.horses[h].fitness = c.fitness;
                state.horses[h].entered = c.entered;
            }
            Random random(seed);
            apply_race_fitness(state, random);
            for (int h = 1; h <= RACING_HORSES; ++h) {
                seen_low = std::min(seen_low, state.horses[h].fitness);
                seen_high = std::max(seen_high, state.horses[h].fitness);
            }
        }
        // Equality asks for two things: nothing fell outside the range, and both ends did turn up.
        // An end takes one particular pair of draws, hence the many seeds.
        EXPECT_EQ(c.lowest, seen_low);
        EXPECT_EQ(c.highest, seen_high);
    }
}

TEST(RaceFitnessTest, EveryRacingHorseDrawsTwiceInHorseOrder) {
    GameState state = new_game_state();
    state.race_grade = 2;
    // Odd horses run and even ones rest, so both formulas are met in turn along one sequence of
    // draws.
    for (int h = 1; h <= RACING_HORSES; h += 2) state.horses[h].entered = true;
    for (int h = 1; h <= HORSE_COUNT; ++h) state.horses[h].fitness = 60;
    Random random(99);
    Random twin(99);
    apply_race_fitness(state, random);
    for (int h = 1; h <= RACING_HORSES; ++h) {
        const int a = twin.upto(4);
        const int b = twin.upto(4);
        // For a = 4 and b = 1 a runner goes from 60 to 60 - 2 - 13 = 45 and a rested horse to 60 +
        // 13 + 5 = 78. Even the largest gain, 21, stays below the cap, so the formula needs no
        // limit.
        const int expected = h % 2 == 1 ? 60 - 2 - (a + 10 - b) : 60 + 13 + a + b;
        EXPECT_EQ(expected, state.horses[h].fitness) << h;
    }
    for (int h = 21; h <= HORSE_COUNT; ++h) EXPECT_EQ(60, state.horses[h].fitness);
    // Equal next draws show that both generators have moved on equally far, so no draw was added
    // or left out.
    EXPECT_EQ(twin.uniform(), random.uniform());
}

TEST(RecoverFitnessTest, AllRacingHorsesGainBonusPlusOneOrTwoUpToTheCap) {
    const struct {
        int bonus;
        int fitness;
        int lowest;
        int highest;
    } cases[] = {{2, 50, 53, 54}, {8, 50, 59, 60}, {8, 95, 100, 100}, {2, -30, -27, -26}};
    // A bonus of 2 on 50 gives 53 or 54, and 8 on 95 would give 104 or 105 but is held at 100.
    // From -30 the result is still negative, as recovery does not lift a horse to nought first.
    for (const auto& c : cases) {
        int seen_low = 1000;
        int seen_high = -1000;
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            GameState state = new_game_state();
            for (int h = 1; h <= HORSE_COUNT; ++h) state.horses[h].fitness = c.fitness;
            state.horses[3].entered = true;  // entered or not makes no difference
            Random random(seed);
            Random twin(seed);
            recover_fitness(state, random, c.bonus);
            for (int h = 1; h <= RACING_HORSES; ++h) {
                seen_low = std::min(seen_low, state.horses[h].fitness);
                seen_high = std::max(seen_high, state.horses[h].fitness);
            }
            for (int h = 21; h <= HORSE_COUNT; ++h) ASSERT_EQ(c.fitness, state.horses[h].fitness);
            // The twin's values are thrown away here; it is moved on just to compare how many
            // draws were used.
            for (int draw = 0; draw < RACING_HORSES; ++draw) twin.uniform();
            ASSERT_EQ(twin.uniform(), random.uniform());  // one draw per horse
        }
        EXPECT_EQ(c.lowest, seen_low) << c.bonus << " " << c.fitness;
        EXPECT_EQ(c.highest, seen_high) << c.bonus << " " << c.fitness;
    }
}

}  // namespace
}  // namespace turfdash
