/*
 * Checks the table of best prizes from file to screen: loading, placing offers, saving, backing up
 * damaged files and drawing. The fixture gives each test its own game state and scratch folder.
 * File tests write or save a file there, load it into a fresh state and compare, and also ask
 * whether replacing that file would call for a backup. That question has to come before a save,
 * because the save puts a new file in its place. The screen test works without the fixture, on
 * scripted keys.
 */
#include "records/hall_of_fame.h"

#include <gtest/gtest.h>

#include <vector>

#include "scratch_folder.h"
#include "scripted_game.h"
#include "test_files.h"

namespace turfdash {
namespace {

// One default entry as it stands in the file, 25 bytes long, so a table of nothing but defaults
// takes 500.
constexpr std::string_view DEFAULT_LINES = "OSK PELLOW\r\n 1 \r\n 1993 \r\n";

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string with_lf_line_ends(std::string bytes) {
    // Only the CR goes, so each turn leaves one pair fewer and the search ends.
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
    return bytes;
}

// The number lines as " 120000 " without the blanks around it: "120000".
std::string without_number_blanks(std::string bytes) {
    // The blank after a line feed goes first, then the one before CR LF. The second search needs
    // the CR, so this has to run before with_lf_line_ends. Blanks inside a name, as in OSK PELLOW,
    // touch no line end and stay.
    for (std::size_t at; (at = bytes.find("\n ")) != std::string::npos;) bytes.erase(at + 1, 1);
    for (std::size_t at; (at = bytes.find(" \r\n")) != std::string::npos;) bytes.erase(at, 1);
    return bytes;
}

std::vector<std::string> names_of(const HallOfFame& table) {
    std::vector<std::string> names;
    for (const FameEntry& entry : table.entries) names.push_back(entry.name);
    return names;
}

struct HallOfFameTest : testing::Test {
    // Entries 1 to 20 with these names and prizes, year 2000.
    void set_table(const std::vector<std::pair<std::string, double>>& entries) {
        // A failed ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_EQ(FAME_ENTRIES, static_cast<int>(entries.size()));
        for (int k = 1; k <= FAME_ENTRIES; ++k) {
            // The table counts its places from 1 and the vector from 0.
            state.hall_of_fame.entries[k] =
                FameEntry{entries[k - 1].first, entries[k - 1].second, 2000};
        }
    }
    bool save(const std::vector<FameEntry>& offers = {}) {
        // The empty braces are the champions, so these tests offer results to the hall of fame
        // alone.
        return records_saved(state, GameResults{{}, offers}, folder);
    }
    bool old_file_would_be_kept() const {
        // The namespace has to be written out, since this member has the same name and would hide
        // the function it calls.
        return turfdash::old_file_would_be_kept(directory / HALL_OF_FAME_FILE, read_hall_of_fame);
    }
    // The table as offers to an empty folder's hall of fame.
    std::vector<FameEntry> as_offers() const {
        // Offers made from the best down keep their order, as each lands below those with an equal
        // or greater prize.
        return {state.hall_of_fame.entries.begin(), state.hall_of_fame.entries.end()};
    }

    GameState state;
    ScratchDirectory directory;
    // Built from the directory's path, so it has to be declared after the directory.
    ScratchFolder folder{directory.path()};
};

TEST_F(HallOfFameTest, MissingFileGivesTwentyDefaultEntriesAndSavingWritesThemExactly) {
    load_hall_of_fame(state, folder);
    for (const FameEntry& entry : state.hall_of_fame.entries) EXPECT_EQ(DEFAULT_FAME_ENTRY, entry);
    // A missing file has nothing to lose, so no backup is due.
    EXPECT_FALSE(old_file_would_be_kept());

    ASSERT_TRUE(save());
    const std::string bytes = read_bytes(directory / "HOOFBEAT.txt");
    // The number lines are spelt byte by byte here, to pin down the blank on either side of the
    // digits.
    EXPECT_EQ(std::string_view("OSK PELLOW\r\n"
                               "\x20\x31\x20\r\n"
                               "\x20\x31\x39\x39\x33\x20\r\n"),
              std::string_view(bytes).substr(0, DEFAULT_LINES.size()));
    EXPECT_EQ(repeated(DEFAULT_LINES, 20), bytes);

    GameState again;
    load_hall_of_fame(again, folder);
    EXPECT_EQ(state.hall_of_fame.entries, again.hall_of_fame.entries);
    EXPECT_FALSE(old_file_would_be_kept());
}

// X with 90 takes the place of Q, Q passes R because both have 80, and Q then displaces S. From
// there each entry moves down one place and T20 drops out. That leaves R above Q, where shifting
// the two as a block would have kept Q first.
TEST_F(HallOfFameTest, OfferLandsBelowEqualPrizesAndARunOfEqualsIsNotShiftedAsABlock) {
    std::vector<std::pair<std::string, double>> table = {
        {"P", 100}, {"Q", 80}, {"R", 80}, {"S", 60}};
    // Prizes run from 55 down to 40, all below the 60 of S and no two alike.
    for (int k = 5; k <= 20; ++k) table.push_back({"T" + std::to_string(k), 60.0 - k});
    set_table(table);
    enter_hall_of_fame(state.hall_of_fame, {"X", 90, 2027});

    std::vector<std::string> expected = {"P", "X", "R", "Q", "S"};
    for (int k = 5; k <= 19; ++k) expected.push_back("T" + std::to_string(k));
    EXPECT_EQ(expected, names_of(state.hall_of_fame));
    EXPECT_EQ((FameEntry{"X", 90, 2027}), state.hall_of_fame.entries[2]);
}

// E1 to E17 hold 199 down to 183, and A, B and C share 10 in the last three places. X with 20
// takes the place of A, and A then beats neither B nor C, so it is A that drops out and not C.
TEST_F(HallOfFameTest, RunOfEqualPrizesAtTheBottomLosesItsFirstEntry) {
    std::vector<std::pair<std::string, double>> table;
    for (int k = 1; k <= 17; ++k) table.push_back({"E" + std::to_string(k), 200.0 - k});
    for (std::string name : {"A", "B", "C"}) table.push_back({name, 10});
    set_table(table);

    const HallOfFame before = state.hall_of_fame;
    enter_hall_of_fame(state.hall_of_fame,
                       {"LEVEL", 10, 2027});  // equal to the twentieth: no change
    EXPECT_EQ(before.entries, state.hall_of_fame.entries);
    // Below the twentieth prize, this offer is turned away before the table is walked.
    enter_hall_of_fame(state.hall_of_fame, {"BELOW", 9, 2027});
    EXPECT_EQ(before.entries, state.hall_of_fame.entries);

    enter_hall_of_fame(state.hall_of_fame, {"X", 20, 2027});
    const std::vector<std::string> names = names_of(state.hall_of_fame);
    EXPECT_EQ((std::vector<std::string>{"X", "B", "C"}),
              std::vector(names.begin() + 17, names.end()));
    EXPECT_EQ("E17", names[16]);
}

TEST_F(HallOfFameTest, OffersAgainstTheDefaultTable) {
    load_hall_of_fame(state, folder);
    // With no prize money the offer is below even the default prize of 1.
    enter_hall_of_fame(state.hall_of_fame, {"PENNILESS", 0, 2027});
    for (const FameEntry& entry : state.hall_of_fame.entries) EXPECT_EQ(DEFAULT_FAME_ENTRY, entry);

    enter_hall_of_fame(state.hall_of_fame, {"FIRST", 5000, 2027});
    enter_hall_of_fame(state.hall_of_fame,
                       {"SECOND", 5000, 2027});  // equal money lands directly below
    enter_hall_of_fame(state.hall_of_fame, {"ONE POUND", 1, 2027});
    const std::vector<std::string> names = names_of(state.hall_of_fame);
    EXPECT_EQ("FIRST", names[0]);
    EXPECT_EQ("SECOND", names[1]);
    // A pound equals the defaults' prize, so it changes nothing at the bottom.
    EXPECT_EQ(std::vector<std::string>(18, "OSK PELLOW"),
              std::vector(names.begin() + 2, names.end()));
}

// The names hold commas, quotes, trailing blanks, control bytes and high bytes, and one is longer
// than the screen shows. None begins with a blank or holds a line end or the 0x1A byte, which the
// reader would not give back unchanged.
TEST_F(HallOfFameTest, NamesRoundTripWhateverTheyHold) {
    std::string every_high_byte;
    // The counter is an int so that it can go past 0xFF and end the loop.
    for (int c = 0x80; c <= 0xFF; ++c) every_high_byte += static_cast<char>(c);
    // clang-format off
    const std::vector<std::string> names = {
        "SMITH, JONES", "\"QUOTED\" 'TOO'", "TRAILING BLANKS   ", "\x9C" "5 A DAY",
        every_high_byte, std::string(60, 'L'), "BOB (winner)", "ONE,TWO,,", "\x1B\x7F"};
    // clang-format on
    std::vector<std::pair<std::string, double>> table;
    for (std::size_t k = 0; k < 20; ++k) {
        // Prizes fall from 1000 to 981, so the order is fixed and each one beats the default
        // entries of an empty folder.
        table.push_back({k < names.size() ? names[k] : "P" + std::to_string(k), 1000.0 - k});
    }
    set_table(table);
    ASSERT_TRUE(save(as_offers()));

    GameState again;
    load_hall_of_fame(again, folder);
    EXPECT_EQ(state.hall_of_fame.entries, again.hall_of_fame.entries);
    EXPECT_FALSE(old_file_would_be_kept());
}

TEST_F(HallOfFameTest, DamagedFilesKeepEveryCompleteEntryAndAreCopiedBeforeReplacing) {
    const std::string alice = "ALICE\r\n 500 \r\n 2001 \r\n";
    const std::string bob = "BOB\r\n 400 \r\n 2002 \r\n";
    // Eighteen defaults bring ALICE and BOB up to a full table of twenty.
    const std::string rest = repeated(DEFAULT_LINES, 18);
    // Two things are judged apart: which entries survive, and whether the old bytes need a copy. A
    // year of 2002 without its line end still counts for BOB, but more digits may have followed,
    // so the file is kept. A prize cut to 4 leaves BOB without a year, and he is lost. A year of
    // 2E+99 is held at the limit, so BOB stays but the file could not be written back as it was.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> first_names;  // the rest are the default entry
        // Expected both from the check before the save and from the backup the save leaves.
        bool keep_old_file;
    } cases[] = {
        {"complete", alice + bob + rest, {"ALICE", "BOB"}, false},
        {"empty", "", {}, false},
        {"cut after a name", alice + bob + "CAROL\r\n", {"ALICE", "BOB"}, true},
        {"cut inside a prize", alice + "BOB\r\n 4", {"ALICE"}, true},
        {"last line without its end", alice + "BOB\r\n 400 \r\n 2002", {"ALICE", "BOB"}, true},
        // Name lines stand as the game writes them, whatever the rules make of them when read.
        {"empty name", "\r\n 9000 \r\n 1999 \r\n" + bob + rest, {"OSK PELLOW", "BOB"}, false},
        {"blank name", "   \r\n 9000 \r\n 1999 \r\n" + bob + rest, {"OSK PELLOW", "BOB"}, false},
        {"leading blanks", "  ALICE\r\n 500 \r\n 2001 \r\n" + bob + rest, {"ALICE", "BOB"}, false},
        {"end byte", alice + "\x1A" + bob + rest, {"ALICE"}, true},
        // Line ends and numbers spelt otherwise read back to the same entries: nothing to keep.
        {"lone line feeds", "ALICE\n 500 \n 2001 \n" + bob + rest, {"ALICE", "BOB"}, false},
        {"more after the table", alice + bob + rest + "EXTRA\r\n", {"ALICE", "BOB"}, true},
        {"odd numbers", "ALICE\r\n500\r\n 2001 \r\n" + bob + rest, {"ALICE", "BOB"}, false},
        {"numbers without their blanks, lines ended LF",
         with_lf_line_ends(without_number_blanks(alice + bob + rest)),
         {"ALICE", "BOB"},
         false},
        {"a number with more after it",
         "ALICE\r\n 500 pounds\r\n 2001 \r\n" + bob + rest,
         {"ALICE", "BOB"},
         true},
        {"a number too big to hold",
         alice + "BOB\r\n 400 \r\n 2E+99 \r\n" + rest,
         {"ALICE", "BOB"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(directory / "HOOFBEAT.txt", c.bytes);
        GameState loaded;
        load_hall_of_fame(loaded, folder);
        std::vector<std::string> expected = c.first_names;
        // Fills the places not named in the case with the default name, up to twenty.
        expected.resize(FAME_ENTRIES, "OSK PELLOW");
        EXPECT_EQ(expected, names_of(loaded.hall_of_fame));
        // Asked while the damaged file is still in place, before the save below replaces it.
        EXPECT_EQ(c.keep_old_file, old_file_would_be_kept());
        // The empty file lists no names, so the size is tested before the first one is looked at.
        if (c.first_names.size() >= 1 && c.first_names[0] == "ALICE") {
            EXPECT_EQ((FameEntry{"ALICE", 500, 2001}), loaded.hall_of_fame.entries[1]);
        }
        // An entry with no name takes the whole default entry, prize and year included.
        if (c.first_names.size() >= 1 && c.first_names[0] == "OSK PELLOW") {
            EXPECT_EQ(DEFAULT_FAME_ENTRY, loaded.hall_of_fame.entries[1]);
        }

        // A backup left by the case before would make this one seem to have made its own. Removing
        // a file that is not there is no error.
        std::filesystem::remove(directory / "HOOFBEAT.txt.bak");
        state = loaded;
        ASSERT_TRUE(save());
        EXPECT_EQ(c.keep_old_file, std::filesystem::exists(directory / "HOOFBEAT.txt.bak"));
        if (c.keep_old_file) {
            // The copy holds the damaged bytes as they were, not the entries read from them.
            EXPECT_EQ(c.bytes, read_bytes(directory / "HOOFBEAT.txt.bak"));
        }
        EXPECT_FALSE(old_file_would_be_kept());  // the file now on disk reads back whole
    }
}

TEST_F(HallOfFameTest, WinnerWithAnEmptyNameReadsBackWithoutTheLeadingBlank) {
    load_hall_of_fame(state, folder);
    // A prize of 300 beats the default 1, so the entry comes first in the file. Its three lines
    // take 11, 7 and 8 bytes, the 26 compared below.
    ASSERT_TRUE(save({FameEntry{" (winner)", 300, 2027}}));
    EXPECT_EQ(" (winner)\r\n 300 \r\n 2027 \r\n",
              read_bytes(directory / "HOOFBEAT.txt").substr(0, 26));
    GameState again;
    load_hall_of_fame(again, folder);
    // The blank is in the file but the reader drops it, so the name comes back one character
    // shorter.
    EXPECT_EQ("(winner)", again.hall_of_fame.entries[1].name);
    EXPECT_FALSE(old_file_would_be_kept());  // the game wrote it: no backup
}

TEST(ShowHallOfFame, ShowsTheTableAndWaitsForReturn) {
    // Five letters and RETURN make six keys, and so six screens.
    ScriptedGame g("typed\r");
    g.backend.keep_screens = true;
    for (FameEntry& entry : g.state.hall_of_fame.entries) entry = DEFAULT_FAME_ENTRY;
    // The name has 54 characters and is cut to 48, so TAIL is not shown. The prize needs more room
    // than its seven-place field has, and prints in full behind a percent sign.
    g.state.hall_of_fame.entries[1] = FameEntry{std::string(50, 'N') + "TAIL", 1234567, 2027};
    g.state.hall_of_fame.entries[2] = FameEntry{"ANN \x9C", 45000, 1998};
    show_hall_of_fame(g.game);

    ASSERT_EQ(6u, g.backend.screens.size());  // one wait per key: the typed text is dropped
    // The last screen was taken while waiting for RETURN, with the typed letters already shown;
    // the first was taken before any key.
    const Screen& screen = g.backend.screens.back();
    EXPECT_EQ("Name                                                 Year  Total Prize",
              screen.row_text(1));
    EXPECT_EQ(13, screen.at(1, 1).colour);
    EXPECT_EQ(
        screen_row({{1, " 1 . " + std::string(48, 'N')}, {54, "2027"}, {60, "\x9C %1,234,567"}}),
        screen.row_bytes(2));
    // 45,000 is one character short of its field, so a second blank follows the one in the format.
    EXPECT_EQ(screen_row({{1, " 2 . ANN \x9C"}, {54, "1998"}, {60, "\x9C  45,000"}}),
              screen.row_bytes(3));
    // A rank of two digits moves the name one column right, while year and prize stay in their
    // columns.
    EXPECT_EQ(screen_row({{1, " 20 . OSK PELLOW"}, {54, "1993"}, {60, "\x9C       1"}}),
              screen.row_bytes(21));
    // The number starts in column 2 after its leading blank and is yellow; the name starts in
    // column 6 and is light grey.
    EXPECT_EQ(14, screen.at(2, 2).colour);
    EXPECT_EQ(7, screen.at(2, 6).colour);
    // The line ended after the last entry leaves row 22 empty and puts the prompt on row 23.
    EXPECT_EQ("", screen.row_text(22));
    EXPECT_EQ("Press RETURNtyped", screen.row_text(23));
    EXPECT_EQ("Press RETURN", g.backend.screens[0].row_text(23));
}

}  // namespace
}  // namespace turfdash
