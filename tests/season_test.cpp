/*
 * Plays whole games of three years of five races on the scripted console. The responder doubles as
 * the probe: it can look at state and screen before it returns the players' keys. The watcher
 * gathers tallies by race this way, and they are judged once the game has ended. The later tests
 * compare end states to show that the tick fixes the game, and that a season in which nobody can
 * move still ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "meetings/ordinary_meeting.h"
#include "whole_game.h"

namespace turfdash {
namespace {

using Race = std::pair<int, int>;  // year, race number

// What the players can see of the game at each key wait, checked against the rules that must
// hold at every moment of every game.
struct Watcher {
    explicit Watcher(WholeGame& game) : game(game) {}

    void check(const Screen& screen) {
        const GameState& state = game.state;
        if (state.year == 0) return;  // still setting up
        const Race race{state.year, state.race_number};
        // Many waits in one race leave one entry, while a skipped race or a return to an earlier
        // one breaks the match with the schedule.
        if (races.empty() || races.back() != race) races.push_back(race);
        // Finish column, grade and the computer owners' margin of races 1 to 5.
        constexpr int finish[] = {30, 30, 32, 30, 35};
        constexpr int grade[] = {0, 0, 2, 0, 3};
        constexpr int margin[] = {2, 4, 4, 5, 5};
        // Race 3 gives r = 2, so it must have finish column 32, grade 2 and margin 4.
        const int r = state.race_number - 1;
        if (state.finish_column != finish[r] || state.race_grade != grade[r] ||
            state.entry_margin != margin[r]) {
            fault("race values");
        }

        // Each balance is compared with the one at the previous check, starting from 0; an
        // unchanged balance passes.
        for (int k = 1; k <= OWNER_COUNT; ++k) {
            if (state.owners[k].money < money[k - 1]) fault("money fell");
            money[k - 1] = state.owners[k].money;
        }
        int entered = 0;
        for (const Horse& horse : state.horses) {
            entered += horse.entered ? 1 : 0;
            if (horse.fitness > 100) fault("fitness above 100");
        }
        if (entered != state.runner_count) fault("runner count is not the entered horses");
        std::array<int, JOCKEY_COUNT> jockeys{};
        for (int h = 1; h <= HORSE_COUNT; ++h) jockeys[h - 1] = state.horses[h].jockey;
        for (int h = 26; h <= HORSE_COUNT; ++h) {
            if (jockeys[h - 1] != h) fault("a horse above 25 changed jockey");
        }
        // Sorting loses which horse had which jockey, so the check of horses above 25 comes first.
        // Sorted, each jockey must stand at his own number: 1, 2, 2, 4 fails at 3, which shows a
        // jockey given twice and another left out.
        std::ranges::sort(jockeys);
        for (int j = 1; j <= JOCKEY_COUNT; ++j) {
            if (jockeys[j - 1] != j) fault("jockeys are not a permutation");
        }

        if (ScriptedPlayers::is_question(screen)) ++questions[race];
        if (ScriptedPlayers::is_press_space(screen) && screen.row_text(8).starts_with("OSK:") &&
            screen.row_text(6) == state.race_name && screen.at(6, 1).colour == 13) {
            ++commentaries[race];
        }
    }
    // A fault does not stop the check, so one wait can report several; the test gives up after the
    // game they occurred in.
    void fault(const char* what) {
        ADD_FAILURE() << what << " in year " << game.state.year << " race "
                      << game.state.race_number;
    }

    WholeGame& game;
    std::vector<Race> races;
    std::array<long, OWNER_COUNT> money{};
    std::map<Race, int> questions;
    std::map<Race, int> commentaries;
};

struct WholeGameTest : testing::Test {
    InScratchDirectory scratch;
};

TEST_F(WholeGameTest, EveryGameKeepsItsRulesThroughFifteenRaces) {
    for (int players : {1, 3, 10}) {
        for (Answers answers : {Answers::always_run, Answers::always_rest, Answers::mixed}) {
            // Twenty-five ticks, 1000, 8919 and so on up to 191056, for each of the nine pairings
            // of players and answers: 225 games.
            for (long tick = 1000; tick < 1000 + 25 * 7919; tick += 7919) {
                SCOPED_TRACE(testing::Message() << players << " players, answers "
                                                << static_cast<int>(answers) << ", tick " << tick);
                WholeGame game(players, tick, answers);
                Watcher watcher(game);
                game.backend.set_responder([&](const Screen& screen) {
                    watcher.check(screen);
                    return game.players(screen);
                });
                ASSERT_NO_THROW(game.play());
                // Changes made after the last key wait would otherwise go unchecked.
                watcher.check(game.console.screen());

                std::vector<Race> schedule;
                for (int year = 1; year <= 3; ++year) {
                    for (int race = 1; race <= 5; ++race) schedule.emplace_back(year, race);
                }
                EXPECT_EQ(schedule, watcher.races);
                for (const Race& race : schedule) {
                    const bool ordinary = race.second != 3 && race.second != 5;
                    // A race in which nothing was asked has no entry yet, and the lookup makes one
                    // of 0.
                    const int asked = watcher.questions[race];
                    if (ordinary) {
                        EXPECT_EQ(2 * players, asked);
                        EXPECT_EQ(1, watcher.commentaries[race]);
                    } else {
                        // Races 3 and 5 may ask nobody, but never only some: with 3 players it is
                        // 0 or 6 questions.
                        EXPECT_TRUE(asked == 0 || asked == 2 * players);
                    }
                }
                for (int h = 21; h <= HORSE_COUNT; ++h)
                    EXPECT_EQ(100, game.state.horses[h].fitness);
                if (testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST_F(WholeGameTest, SameTickPlaysTheSameGame) {
    auto final_money = [](long tick) {
        WholeGame game(3, tick, Answers::mixed);
        game.backend.set_responder(game.players);
        game.play();
        std::vector<long> money;
        for (const Owner& owner : game.state.owners) money.push_back(owner.money);
        for (const Horse& horse : game.state.horses) money.push_back(horse.fitness);
        // The clock is compared too, so two games with equal results but different timing do not
        // match.
        money.push_back(game.backend.ticks_elapsed());
        return money;
    };
    EXPECT_EQ(final_money(4242), final_money(4242));
    // One tick more must change something, or the equality above would prove little.
    EXPECT_NE(final_money(4242), final_money(4243));
}

// Ten players who enter horses that are spent: nobody can move, and every race must still end,
// with nobody named and nothing paid.
TEST_F(WholeGameTest, SeasonOfSpentHorsesStillEnds) {
    WholeGame game(10, 777, Answers::always_run);
    int races_nobody_finished = 0;
    game.backend.set_responder([&](const Screen& screen) {
        // The closing screen is counted only when it names no winner.
        if (screen.row_text(1) == "OSK:What a fabbydoozle race!!" &&
            screen.text().find("winner was") == std::string::npos) {
            ++races_nobody_finished;
        }
        return game.players(screen);
    });
    SavedGameKeeper keeper(game.folder);
    start_up(game.game, game.folder, keeper);
    // This must come between start-up and the season, which is why the two are called separately
    // here instead of through play.
    for (int h = 1; h <= RACING_HORSES; ++h) game.state.horses[h].fitness = 1;
    ASSERT_NO_THROW(run_season(game.game, game.folder, keeper));
    // Races 1, 2 and 4 over three years make 9; races 3 and 5 can add to that, so the count is a
    // minimum.
    EXPECT_GE(races_nobody_finished, 9);  // every ordinary race at least
    for (const Owner& owner : game.state.owners) EXPECT_EQ(0, owner.money);
    for (int h = 1; h <= RACING_HORSES; ++h) EXPECT_LE(game.state.horses[h].fitness, 1);
}

}  // namespace
}  // namespace turfdash
