/*
 * Tests the saved game's text format by round trips and by spoiling good text. One game with
 * known, awkward values is written by saved_game_bytes, read by read_saved_game, compared, and
 * written again to show that the bytes agree. The refusal cases swap fragments of that same text,
 * so their literals depend both on the values set in game_under_way and on the writer's layout: a
 * change to either means changing them too.
 */
#include "records/saved_game.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace turfdash {
namespace {

// A game in the middle of its second year, with every kind of value a game can hold.
GameState game_under_way() {
    GameState state = new_game_state();
    state.player_count = 2;
    seed_computer_owners(state);
    // The comma, the inner blanks and the blank at the end catch a reader that splits or trims
    // names. The empty name below and the leading blank of " Star" do the same from other sides.
    state.owners[1].name = "Ann Lee, the 2nd ";
    state.owners[2].name = "";
    assign_horse_owners(state);
    state.horses[1].name = " Star";
    state.year = 2;
    state.race_number = 4;
    state.entry_margin = 4;
    state.owners[1].money = 123'456;
    state.owners[7].money = 9'000;
    state.horses[3].fitness = -37;
    state.horses[5].entered = true;
    state.horses[5].wins = 3;
    // A swap keeps every jockey on one horse, which the reader insists on; simply giving horse 2
    // jockey 24 would make the game unreadable.
    std::swap(state.horses[2].jockey, state.horses[24].jockey);
    state.jockeys[24].wins = 2;
    // Turns the order round: k = 1 gets owner 20 and k = 20 gets owner 1. Each owner still appears
    // once, as the reader requires, and the refusal cases rely on the line starting "standings 20
    // 19" and ending "2 1".
    for (int k = 1; k <= OWNER_COUNT; ++k) state.standings_order[k] = OWNER_COUNT + 1 - k;
    // The count has to match the runners filled in below: a file that counts three but lists two
    // is refused.
    state.runner_count = 2;
    state.runners[1] = {5, 30, RUNNER_IN};
    state.runners[2] = {11, 12, RUNNER_OUT};
    return state;
}

TEST(SavedGame, ReadsBackEveryFieldAndTheSameChances) {
    const GameState state = game_under_way();
    Random random(2024);
    // One draw takes the generator past its starting state, so the save has to hold where it
    // stands now and not just where it began.
    random.uniform();
    const SavePoint point{2, 4, SavePoint::Stage::meeting};
    const std::string bytes = saved_game_bytes(state, random, point);

    const SavedGameReading reading = read_saved_game(bytes);
    ASSERT_EQ(SavedGameReading::Status::read, reading.status) << reading.problem;
    const GameState& read = reading.game.state;
    EXPECT_EQ(point, reading.game.point);
    EXPECT_EQ(2, read.year);
    EXPECT_EQ(4, read.race_number);
    EXPECT_EQ(4, read.entry_margin);
    EXPECT_EQ("Ann Lee, the 2nd ", read.owners[1].name);
    EXPECT_EQ("", read.owners[2].name);
    EXPECT_EQ(" Star", read.horses[1].name);
    EXPECT_EQ(123'456, read.owners[1].money);
    EXPECT_EQ(-37, read.horses[3].fitness);
    EXPECT_TRUE(read.horses[5].entered);
    EXPECT_EQ(3, read.horses[5].wins);
    EXPECT_EQ(24, read.horses[2].jockey);
    EXPECT_EQ(2, read.jockeys[24].wins);
    EXPECT_EQ(state.standings_order, read.standings_order);
    EXPECT_EQ(RUNNER_OUT, read.runners[2].state);
    EXPECT_EQ(12, read.runners[2].column);
    // Ratings and phrases are not set by hand in game_under_way, so they are compared with the
    // original instead of with literals.
    EXPECT_EQ(state.owners[5].rating, read.owners[5].rating);
    EXPECT_EQ(state.agreement_phrases, read.agreement_phrases);
    // Nothing is lost on the way: the game read writes the same file again.
    Random carried;
    ASSERT_TRUE(carried.restore(reading.game.random));
    EXPECT_EQ(bytes, saved_game_bytes(read, carried, reading.game.point));
    // Writing takes the generator as const, so `random` still stands where it was saved and both
    // must now give the same draws.
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(random.uniform(), carried.uniform());
    EXPECT_LT(bytes.size(), 4096u);
}

// Replaces the first `from` in the saved game with `to`.
std::string changed(const std::string& bytes, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so `from` must be long enough to hit the intended line. A
    // fragment that is not there fails the test and leaves the text as it was, where replace would
    // otherwise throw.
    const std::size_t at = bytes.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    std::string result = bytes;
    if (at != std::string::npos) result.replace(at, from.size(), to);
    return result;
}

// The same game as the version before wrote it: its own first line, and the years of a game
// before the margin.
std::string as_previous_version(const std::string& bytes) {
    const std::string first = changed(bytes, "TURFDASH SAVED GAME 2\n", "TURFDASH SAVED GAME 1\n");
    // The line end in front ties the match to the start of a line. With a margin of 4, "margin 4"
    // becomes "years 3 4".
    return changed(first, "\nmargin ", "\nyears 3 ");
}

TEST(SavedGame, ReadsAGameSavedByTheVersionBefore) {
    const GameState state = game_under_way();
    Random random(2024);
    const SavePoint point{2, 4, SavePoint::Stage::meeting};
    const std::string bytes = saved_game_bytes(state, random, point);
    const std::string previous = as_previous_version(bytes);
    // Checks the text made by the helper first, so that a failure further down points to the
    // reader.
    ASSERT_TRUE(
        previous.starts_with("TURFDASH SAVED GAME 1\npoint meeting 2 4\nplayers 2\n"
                             "years 3 4\nrandom "))
        << previous;

    const SavedGameReading reading = read_saved_game(previous);
    ASSERT_EQ(SavedGameReading::Status::read, reading.status) << reading.problem;
    EXPECT_EQ(point, reading.game.point);
    // Of "years 3 4" the second number is the margin; the 3 has no counterpart in the newer text.
    EXPECT_EQ(4, reading.game.state.entry_margin);
    EXPECT_EQ("Ann Lee, the 2nd ", reading.game.state.owners[1].name);
    // Carried on, it is saved again in this version's own words.
    Random carried;
    ASSERT_TRUE(carried.restore(reading.game.random));
    EXPECT_EQ(bytes, saved_game_bytes(reading.game.state, carried, reading.game.point));
}

TEST(SavedGame, RefusesEveryValueNoGameCouldHold) {
    Random random(7);
    const std::string good =
        saved_game_bytes(game_under_way(), random, {2, 4, SavePoint::Stage::meeting});
    struct Case {
        const char* what;
        // The whole file as the reader gets it, not just the spoiled part.
        std::string bytes;
    };
    // Most entries break one rule in good text. The game has 3 years of 5 races, so 16 wins exceed
    // the 15 possible. Jockey 3 already rides horse 3, so horse 1 may not have him too. Twenty
    // nines overflow a 64-bit number. The line end case alters the first line only, which must
    // then count as damaged and not as another version. The name with a zero byte passes its
    // length, 7, because a plain literal would end at that byte.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no last line end", good.substr(0, good.size() - 1)},
        {"more after the end", good + "end\n"},
        {"line ends of another system", changed(good, "\n", "\r\n")},
        {"year 4", changed(good, "point meeting 2 4", "point meeting 4 4")},
        {"year 0", changed(good, "point meeting 2 4", "point meeting 0 4")},
        {"race 6", changed(good, "point meeting 2 4", "point meeting 2 6")},
        {"the end before year 3", changed(good, "point meeting 2 4", "point end 2 5")},
        {"a point of no kind", changed(good, "point meeting", "point lunch")},
        {"eleven players", changed(good, "players 2", "players 11")},
        {"no players", changed(good, "players 2", "players 0")},
        {"two-year season", changed(as_previous_version(good), "years 3", "years 2")},
        {"margin 9", changed(good, "margin 4", "margin 9")},
        {"margin 9 in the version before",
         changed(as_previous_version(good), "years 3 4", "years 3 9")},
        {"the version before's years in this version", changed(good, "margin 4", "years 3 4")},
        {"no years in the version before",
         changed(as_previous_version(good), "years 3 4", "margin 4")},
        {"the generator stuck at zero",
         changed(good,
                 good.substr(good.find("random"),
                             good.find('\n', good.find("random")) - good.find("random")),
                 "random 0 0 0 0")},
        {"owner out of order", changed(good, "owner 2 ", "owner 3 ")},
        {"money below nothing", changed(good, "owner 1 0 123456", "owner 1 0 -1")},
        {"money past all limits",
         changed(good, "owner 1 0 123456", "owner 1 0 99999999999999999999")},
        {"a number with a sign", changed(good, "owner 1 0 123456", "owner 1 0 +123456")},
        {"a number with a fraction", changed(good, "owner 1 0 123456", "owner 1 0 1.5")},
        {"two blanks", changed(good, "owner 1 0 123456", "owner 1 0  123456")},
        {"a horse of another owner", changed(good, "horse 3 2 ", "horse 3 1 ")},
        {"fitness past 100", changed(good, "horse 3 2 -37", "horse 3 2 101")},
        {"jockey 41", changed(good, "horse 1 1 100 0 0 1 ", "horse 1 1 100 0 0 41 ")},
        {"two horses on one jockey", changed(good, "horse 1 1 100 0 0 1 ", "horse 1 1 100 0 0 3 ")},
        {"more wins than races", changed(good, "horse 5 3 100 1 3 ", "horse 5 3 100 1 16 ")},
        {"a name longer than any typed", changed(good, "Ann Lee, the 2nd ", std::string(300, 'A'))},
        {"a name with a control character", changed(good, "Ann Lee", std::string("Ann\0Lee", 7))},
        {"a name with a tab", changed(good, "Ann Lee", "Ann\tLee")},
        {"a name without its blank", changed(good, " Ann Lee", "Ann Lee")},
        {"an owner twice in the standings", changed(good, "standings 20 19", "standings 20 20")},
        {"an owner missing from the standings", changed(good, " 2 1\nrunners", " 2\nrunners")},
        {"21 runners", changed(good, "runners 2", "runners 21")},
        {"fewer runners than counted", changed(good, "runners 2", "runners 3")},
        {"a runner that never races", changed(good, "runner 2 11", "runner 2 21")},
        {"a runner in no state", changed(good, "runner 2 11 12 1", "runner 2 11 12 2")},
        {"no end line", changed(good, "\nend\n", "\n")},
        {"not a saved game", "OSK PELLOW\r\n 1 \r\n 1993 \r\n"},
    };
    for (const Case& c : cases) {
        const SavedGameReading reading = read_saved_game(c.bytes);
        // The status must be exactly damaged, even for empty or foreign text, and must come with a
        // reason, since the player is shown it.
        EXPECT_EQ(SavedGameReading::Status::damaged, reading.status) << c.what;
        EXPECT_FALSE(reading.problem.empty()) << c.what;
    }
}

TEST(SavedGame, TellsAGameSavedByAnotherVersion) {
    Random random(7);
    const std::string good =
        saved_game_bytes(game_under_way(), random, {2, 4, SavePoint::Stage::meeting});
    // One number is higher than the current one and one is not whole: the opening words alone mark
    // the file as a saved game.
    for (const std::string_view first_line : {"TURFDASH SAVED GAME 3", "TURFDASH SAVED GAME 0.9"}) {
        // The cut starts at the first line end and keeps it, so the body stays good and the first
        // line alone decides.
        const std::string other = std::string(first_line) + good.substr(good.find('\n'));
        EXPECT_EQ(SavedGameReading::Status::other_version, read_saved_game(other).status)
            << first_line;
    }
}

// A game saved with its results on their way into the records keeps them, and how far each
// file has got, whatever its winners' names hold.
TEST(SavedGame, ResultsOnTheirWayReadBack) {
    GameState state = game_under_way();
    // A winner's name with its suffix is longer than what can be typed, so the reader's limit on
    // names must leave room for it.
    state.owners[1].name = std::string(LINE_INPUT_LIMIT, 'W') + std::string(WINNER_SUFFIX);
    // The two files are at different steps, so mixing them up would show. The 64-bit value has its
    // top bit set and would not survive being read as a signed or narrower number. The second fame
    // entry has an empty name and no money.
    const ResultsOnTheirWay way{
        GameResults{{ChampionEntry{std::string(LINE_INPUT_LIMIT, 'W'), 123456, 2, 2031}},
                    {FameEntry{state.owners[1].name, 123456, 2031}, FameEntry{"", 0, 2031}}},
        RecordingProgress{{RecordingStage::Step::in, 0},
                          {RecordingStage::Step::writing, 0xfedcba9876543210ull}}};
    const Random random(7);
    const SavePoint point{3, 5, SavePoint::Stage::results};
    const std::string bytes = saved_game_bytes(state, random, point, &way);
    const SavedGameReading reading = read_saved_game(bytes);
    ASSERT_EQ(SavedGameReading::Status::read, reading.status) << reading.problem;
    EXPECT_EQ(point, reading.game.point);
    ASSERT_TRUE(reading.game.results.has_value());
    EXPECT_EQ(way, *reading.game.results);
    EXPECT_EQ(state.owners[1].name, reading.game.state.owners[1].name);
    // This overload takes everything from the game just read, so the results and the generator's
    // state must both have come through for the bytes to agree.
    EXPECT_EQ(bytes, saved_game_bytes(reading.game));

    // The results belong to the last save point only, and a save there must hold them.
    for (const std::string_view stage : {"meeting", "entered", "raced", "end"}) {
        std::string moved = bytes;
        // 13 is the length of "point results". Year 3, race 5 stays in place and is allowed even
        // for "end", so the results further down are what makes the file wrong.
        moved.replace(moved.find("point results"), 13, "point " + std::string(stage));
        EXPECT_NE(SavedGameReading::Status::read, read_saved_game(moved).status) << stage;
    }
    // Without the last argument no results are written, although the point still says they should
    // be there.
    const std::string without = saved_game_bytes(state, random, point);
    EXPECT_NE(SavedGameReading::Status::read, read_saved_game(without).status);
    std::string unknown_step = bytes;
    // Seven characters are swapped for seven, leaving a step the reader does not know in an
    // otherwise good file.
    unknown_step.replace(unknown_step.find("roll in"), 7, "roll on");
    EXPECT_NE(SavedGameReading::Status::read, read_saved_game(unknown_step).status);
}

// The stages within a meeting are this version's own; the version before saved none.
TEST(SavedGame, EveryStageOfAMeetingReadsBack) {
    const Random random(3);
    for (const SavePoint::Stage stage :
         {SavePoint::Stage::meeting, SavePoint::Stage::entered, SavePoint::Stage::raced}) {
        const SavePoint point{2, 4, stage};
        const SavedGameReading reading =
            read_saved_game(saved_game_bytes(game_under_way(), random, point));
        // Ends the test at the first stage that fails to read, as the game compared below would
        // mean nothing.
        ASSERT_EQ(SavedGameReading::Status::read, reading.status) << reading.problem;
        EXPECT_EQ(point, reading.game.point);
        EXPECT_FALSE(reading.game.results.has_value());
    }
}

}  // namespace
}  // namespace turfdash
