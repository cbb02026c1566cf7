/*
 * Checks the national's start against a second working-out of it. `expected_start` draws from its
 * own generator with the game's seed and predicts the incidents and closing lines, while
 * `run_start` plays the real sequence, answers the space-bar waits and reads back what the screens
 * showed. Both must begin from the same field and seed, as one draw more or less on either side
 * shifts those after it. The tests either sweep many seeds or search for one with a wanted course
 * and check its rows and colours.
 */
#include "race/national_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scripted_game.h"

namespace turfdash {
namespace {

constexpr const char* READY_GO = "BRODEN ASHMEAD: Ready... Go!!!!";
constexpr const char* BEING_RUN = "BRODEN ASHMEAD: The Grand National is being run...";
constexpr const char* SONG = " even as we listen to this dreadful song!!!";
constexpr const char* KNIFE = "OSK: Wow. Can't you just cut this tension with a knife?";
constexpr const char* LUNCH = "TAVIN CRANDEL: Er... No Osk, You're confusing that with your lunch.";
constexpr const char* ALL_BACK = "BRODEN ASHMEAD: All horses back.";

// ---- The start sequence ----

// A field for the start: `count` runners on horses 3 upwards, the slots in `out` already out.
struct Field {
    const char* name;
    int count;
    std::vector<int> out;
};

// States are written only for the slots in `out`, so this needs a new game in which the runners
// are still in.
void set_field(GameState& state, const Field& field) {
    state.runner_count = field.count;
    for (int slot = 1; slot <= RUNNER_CAPACITY; ++slot) state.runners[slot].horse = 2 + slot;
    for (int slot : field.out) state.runners[slot].state = RUNNER_OUT;
}

// The start as the draws of a seed decide it: the start rolls (a false start on 1, each with its
// incident), then the song and knife rolls.
struct ExpectedStart {
    std::vector<int> incidents;  // the slot put out, 0 when all horses were called back
    int good_roll = 0;
    bool song = false;
    bool knife = false;
    std::vector<bool> out;  // by slot - 1, after the start
};

// The draws must come in the order the start makes them: the start roll, then for a false start
// the one-in-four roll and the pick, and after a good roll the song and the knife.
ExpectedStart expected_start(std::uint64_t seed, const Field& field) {
    Random random(seed);
    ExpectedStart e;
    e.out.assign(static_cast<std::size_t>(field.count), false);
    for (int slot : field.out) e.out[slot - 1] = true;
    while ((e.good_roll = random.upto(5)) == 1) {
        const bool all_back = random.one_in(4);
        // The one-in-four roll is spent before the field is looked at. `all_of` is true for an
        // empty vector, so an empty field is called back too, and the picking loop below is
        // reached only with a runner left to find; otherwise it would not end.
        if (all_back || std::ranges::all_of(e.out, [](bool out) { return out; })) {
            e.incidents.push_back(0);
            continue;
        }
        // A slot already out is drawn again, which uses up further draws. With 1 and 3 out of
        // three, picks of 3, 1 and 2 settle on 2.
        int slot = random.upto(field.count);
        while (e.out[slot - 1]) slot = random.upto(field.count);
        e.out[slot - 1] = true;
        e.incidents.push_back(slot);
    }
    e.song = random.one_in(15);
    e.knife = random.one_in(10);
    return e;
}

// Searching from the bottom finds the latest of several equal rows; 0 means the text is not on the
// screen.
int last_row_reading(const Screen& screen, const std::string& text) {
    for (int row = SCREEN_ROWS; row >= 1; --row) {
        if (screen.row_text(row) == text) return row;
    }
    return 0;
}

// What the start showed: the incident line above each "PRESS SPACE" as it was waited on, and
// the rows after the last one once the start was over.
struct ShownStart {
    std::vector<std::string> incidents;
    std::vector<std::string> closing_rows;
    long ticks = 0;
};

ShownStart run_start(ScriptedGame& g) {
    // The backend keeps the screen of each key wait, and the responder answers the wait with a
    // space.
    g.backend.keep_screens = true;
    g.backend.set_responder([](const Screen&) { return std::string(" "); });
    start_national(g.game);
    ShownStart shown;
    shown.ticks = g.backend.ticks_elapsed();
    for (const Screen& screen : g.backend.screens) {
        // The prompt stands two rows below the incident, with a blank row between: a prompt on row
        // 6 gives the incident on row 4.
        shown.incidents.push_back(screen.row_text(last_row_reading(screen, "PRESS SPACE") - 2));
    }
    const Screen& screen = g.console.screen();
    // Without a false start there is no prompt, the search gives 0 and reading begins at row 1.
    for (int row = last_row_reading(screen, "PRESS SPACE") + 1; row <= SCREEN_ROWS; ++row) {
        shown.closing_rows.push_back(screen.row_text(row));
    }
    while (!shown.closing_rows.empty() && shown.closing_rows.back().empty()) {
        shown.closing_rows.pop_back();
    }
    return shown;
}

std::vector<std::string> expected_closing_rows(const ExpectedStart& e) {
    std::vector<std::string> rows = {READY_GO, "", BEING_RUN};
    if (e.song) rows.push_back(SONG);
    // The start ends this line whether or not a knife line follows. Without one the blank trails
    // and is dropped below, just as `run_start` drops it.
    rows.push_back("");
    if (e.knife) rows.push_back(KNIFE);
    if (e.knife && e.good_roll == 3) rows.push_back(LUNCH);
    while (rows.back().empty()) rows.pop_back();
    return rows;
}

TEST(NationalStartTest, FollowsItsDrawsOverSeeds) {
    const Field fields[] = {
        {"full field", 6, {}},
        {"one runner left in", 3, {1, 3}},
        {"empty field", 0, {}},
        {"every runner out", 2, {1, 2}},
    };
    std::size_t most_false_starts = 0;
    int lunches = 0, knives_alone = 0, songs = 0;
    for (const Field& field : fields) {
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE(std::string(field.name) + ", seed " + std::to_string(seed));
            ScriptedGame g("", seed);
            set_field(g.state, field);
            const ShownStart shown = run_start(g);
            const ExpectedStart e = expected_start(seed, field);

            std::vector<std::string> incidents;
            for (int slot : e.incidents) {
                incidents.push_back(slot == 0
                                        ? ALL_BACK
                                        : "BRODEN ASHMEAD: " + g.state.runner_horse(slot).name +
                                              " jumped first fence and is disqualified.");
            }
            ASSERT_EQ(incidents, shown.incidents);
            ASSERT_EQ(expected_closing_rows(e), shown.closing_rows);
            for (int slot = 1; slot <= field.count; ++slot) {
                EXPECT_EQ(e.out[slot - 1], g.state.runners[slot].state == RUNNER_OUT) << slot;
            }
            // Nobody is put out twice, and nobody who was out before the start.
            std::set<std::string> named(shown.incidents.begin(), shown.incidents.end());
            named.erase(ALL_BACK);
            // A horse put out twice would leave the set smaller than the number of
            // disqualification lines.
            EXPECT_EQ(named.size(), std::ranges::count_if(shown.incidents, [](const auto& line) {
                          return line != ALL_BACK;
                      }));
            for (int slot : field.out) {
                EXPECT_FALSE(named.contains("BRODEN ASHMEAD: " + g.state.runner_horse(slot).name +
                                            " jumped first fence and is disqualified."));
            }
            // Two line pauses a start, a tick for each space bar, then the closing pauses. The
            // tune, when it comes, holds the game on the clock as well.
            if (!e.song) {
                const long false_starts = static_cast<long>(e.incidents.size());
                const bool lunch = e.knife && e.good_roll == 3;
                // The flags count as 0 or 1. One false start with no knife gives 60 * 2 + 1 + 30 =
                // 151 ticks; a knife and lunch add 60.
                EXPECT_EQ(60 * (false_starts + 1) + false_starts + 30 + 30 * e.knife + 30 * lunch,
                          shown.ticks);
            }

            most_false_starts = std::max(most_false_starts, e.incidents.size());
            lunches += e.knife && e.good_roll == 3;
            knives_alone += e.knife && e.good_roll != 3;
            songs += e.song;
        }
    }
    // The seeds cover runs of false starts and every closing line.
    EXPECT_GE(most_false_starts, 3u);
    EXPECT_GT(lunches, 0);
    EXPECT_GT(knives_alone, 0);
    EXPECT_GT(songs, 0);
}

TEST(NationalStartTest, TheLastRunnerInIsAlwaysTheOneToGo) {
    const Field field{"one runner left in", 3, {1, 3}};
    int picked = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        ScriptedGame g("", seed);
        set_field(g.state, field);
        const ShownStart shown = run_start(g);
        const std::string last_one = "BRODEN ASHMEAD: " + g.state.runner_horse(2).name +
                                     " jumped first fence and is disqualified.";
        const auto disqualified = std::ranges::count(shown.incidents, last_one);
        // Disqualifications of slot 2's horse must equal those of anyone, so no horse already out
        // was named.
        EXPECT_EQ(disqualified,
                  std::ranges::count_if(shown.incidents,
                                        [](const auto& line) { return line != ALL_BACK; }))
            << "seed " << seed;
        ASSERT_LE(disqualified, 1) << "seed " << seed;
        EXPECT_EQ(disqualified == 1, g.state.runners[2].state == RUNNER_OUT) << "seed " << seed;
        picked += static_cast<int>(disqualified);
    }
    EXPECT_GT(picked, 0);
}

TEST(NationalStartTest, FalseStartsInARowShareOneScreen) {
    const Field field{"full field", 6, {}};
    std::uint64_t seed = 1;
    while (expected_start(seed, field).incidents.size() < 3) ++seed;
    ScriptedGame g("", seed);
    set_field(g.state, field);
    // Old text on row 1 makes the row checks fail unless the start clears the screen first.
    g.console.print_text("the race card");
    const ShownStart shown = run_start(g);
    ASSERT_GE(g.backend.screens.size(), 3u);

    const Screen& third = g.backend.screens[2];
    for (int start = 0; start < 3; ++start) {
        // A false start fills six rows, so the three begin on rows 1, 7 and 13.
        const int top = 1 + 6 * start;
        EXPECT_EQ(READY_GO, third.row_text(top));
        EXPECT_EQ(6, third.at(top, 1).colour);
        EXPECT_EQ("", third.row_text(top + 1));
        EXPECT_EQ("OSK: False start!!!", third.row_text(top + 2));
        EXPECT_EQ(10, third.at(top + 2, 1).colour);
        EXPECT_EQ(shown.incidents[static_cast<std::size_t>(start)], third.row_text(top + 3));
        EXPECT_EQ(6, third.at(top + 3, 1).colour);
        EXPECT_EQ("", third.row_text(top + 4));
        EXPECT_EQ("PRESS SPACE", third.row_text(top + 5));
        EXPECT_EQ(7, third.at(top + 5, 1).colour);
    }
}

TEST(NationalStartTest, ClosingLinesInTheirSpeakersColours) {
    const Field field{"full field", 6, {}};
    // A start with no false start, a roll of 3, the song and the knife puts the closing lines on
    // rows 1 to 7 with none left out.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        const ExpectedStart e = expected_start(seed, field);
        if (e.incidents.empty() && e.song && e.knife && e.good_roll == 3) break;
    }
    ScriptedGame g("", seed);
    set_field(g.state, field);
    run_start(g);
    const std::vector<std::string> rows = {READY_GO, "", BEING_RUN, SONG, "", KNIFE, LUNCH};
    // 0 stands for a blank row whose colour is not checked. Column 2 is read below because the
    // song line begins with a blank.
    const int colours[] = {6, 0, 6, 6, 0, 10, 9};
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(rows[row - 1], g.row(row)) << row;
        if (colours[row - 1] != 0) {
            EXPECT_EQ(colours[row - 1], g.colour(row, 2)) << row;
        }
    }
    EXPECT_EQ("", g.row(8));
}

}  // namespace
}  // namespace turfdash
