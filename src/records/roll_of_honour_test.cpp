/*
 * Checks the roll of honour from its file bytes to the screen: the round trip through
 * HOOFBEAT.ROL, the capacity limit, damaged files and their .bak copy, the year taken from a date,
 * and the paged display. The file tests share a fixture with one state and a scratch folder; they
 * save there, load into a fresh state and compare entries. The display tests run
 * show_roll_of_honour against scripted keys and read the screens kept at the key waits. Entries
 * are numbered from 1, and champion(n) gives the same champion for the same n, so a loaded entry
 * can be checked against its place.
 */
#include "records/roll_of_honour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scratch_folder.h"
#include "scripted_game.h"
#include "test_files.h"

namespace turfdash {
namespace {

using namespace std::string_view_literals;

// All four fields depend on n, so an entry read into the wrong place shows as a difference.
// champion(1) is "CHAMP 1" with prize 1001, 2 players and year 1991, the values one damaged-file
// case spells out by hand.
ChampionEntry champion(int n) {
    return ChampionEntry{"CHAMP " + std::to_string(n), 1000.0 + n, 1.0 + n % 10, 1990.0 + n % 30};
}

// Writes entries 1 to count and leaves the others as they were; count must not be above
// ROLL_CAPACITY.
void fill_roll(RollOfHonour& roll, int count) {
    roll.count = count;
    for (int n = 1; n <= count; ++n) roll.entries[n] = champion(n);
}

// Name, prize, players, year is the order in which the file holds a champion. Going through
// RecordWriter gives real line ends, so tests can join or cut the result to build damaged files.
std::string champion_lines(const ChampionEntry& entry) {
    RecordWriter writer;
    writer.write_text_field(entry.name);
    writer.write_number_field(entry.prize);
    writer.write_number_field(entry.players);
    writer.write_number_field(entry.year);
    return writer.bytes();
}

struct RollOfHonourTest : testing::Test {
    // The champions are passed as those of the game just ended; with no argument the game brings
    // none, and the save only rewrites the roll already in the state.
    bool save(const std::vector<ChampionEntry>& champions = {}) {
        return records_saved(state, GameResults{champions, {}}, folder);
    }
    bool old_file_would_be_kept() const {
        // The namespace has to be spelt out: inside the fixture the plain name finds this member,
        // which takes no arguments, and hides the function.
        return turfdash::old_file_would_be_kept(directory / ROLL_OF_HONOUR_FILE,
                                                read_roll_of_honour);
    }
    // The roll as the champions of a game ending in an empty folder.
    std::vector<ChampionEntry> as_champions() const {
        // begin() stands at entry 1, so the range covers entries 1 to count and leaves out the
        // unused rest of the roll.
        const auto first = state.roll_of_honour.entries.begin();
        return {first, first + state.roll_of_honour.count};
    }

    GameState state = new_game_state();
    // Must stay above folder, which is built from its path: members are initialised in the order
    // they are declared.
    ScratchDirectory directory;
    ScratchFolder folder{directory.path()};
};

TEST_F(RollOfHonourTest, OneChampionIsFiveLinesExactly) {
    state.player_count = 3;
    state.owners[2] = Owner{"MAUD, \"THE\" \x9CMAKER ", 0, 45000};
    // Owner 2 has 45000 in money and three play, so the entry becomes prize 45000, players 3, year
    // 1998.
    add_champion(state.roll_of_honour, champion_entry(state, 2, 1998));
    ASSERT_TRUE(save(as_champions()));
    // Numbers are written with a blank on either side, as in " 45000 ", while the name goes in as
    // it stands, with its quotes, comma and trailing blank.
    EXPECT_EQ(std::string("\x20\x31\x20\r\n") + "MAUD, \"THE\" \x9CMAKER \r\n" +
                  "\x20\x34\x35\x30\x30\x30\x20\r\n"
                  "\x20\x33\x20\r\n"
                  "\x20\x31\x39\x39\x38\x20\r\n",
              read_bytes(directory / "HOOFBEAT.ROL"));

    // Loading into a second state keeps what is still in the first from hiding a field that was
    // not read.
    GameState again;
    load_roll_of_honour(again, folder);
    ASSERT_EQ(1, again.roll_of_honour.count);
    EXPECT_EQ((ChampionEntry{"MAUD, \"THE\" \x9CMAKER ", 45000, 3, 1998}),
              again.roll_of_honour.entries[1]);
    EXPECT_FALSE(old_file_would_be_kept());
}

TEST_F(RollOfHonourTest, MissingFileIsAnEmptyRollSavedAsACountOfNone) {
    load_roll_of_honour(state, folder);
    EXPECT_EQ(0, state.roll_of_honour.count);
    EXPECT_FALSE(old_file_would_be_kept());
    ASSERT_TRUE(save());
    // The count line is written even when there is no champion to follow it.
    EXPECT_EQ(" 0 \r\n", read_bytes(directory / "HOOFBEAT.ROL"));
}

TEST_F(RollOfHonourTest, FullRollTakesNoMoreChampionsAndRoundTripsWhole) {
    // One short of full, so the next champion takes the last place and the one after finds none.
    fill_roll(state.roll_of_honour, ROLL_CAPACITY - 1);
    state.player_count = 1;
    state.owners[1] = Owner{"LAST IN", 0, 7000};
    add_champion(state.roll_of_honour, champion_entry(state, 1, 2030));
    ASSERT_EQ(ROLL_CAPACITY, state.roll_of_honour.count);
    EXPECT_EQ((ChampionEntry{"LAST IN", 7000, 1, 2030}),
              state.roll_of_honour.entries[ROLL_CAPACITY]);

    const RollOfHonour full = state.roll_of_honour;
    // A new name and year make the refused champion differ from the last entry, so overwriting
    // that entry would be noticed.
    state.owners[1].name = "TOO LATE";
    add_champion(state.roll_of_honour, champion_entry(state, 1, 2031));
    EXPECT_EQ(full.entries, state.roll_of_honour.entries);
    EXPECT_EQ(ROLL_CAPACITY, state.roll_of_honour.count);

    ASSERT_TRUE(save(as_champions()));
    const std::string bytes = read_bytes(directory / "HOOFBEAT.ROL");
    // One count line and four lines for each of 250 champions make 1001 line ends.
    EXPECT_EQ(1 + 4 * ROLL_CAPACITY, std::count(bytes.begin(), bytes.end(), '\n'));
    EXPECT_EQ(" 250 \r\n", bytes.substr(0, 7));
    GameState again;
    load_roll_of_honour(again, folder);
    EXPECT_EQ(ROLL_CAPACITY, again.roll_of_honour.count);
    EXPECT_EQ(full.entries, again.roll_of_honour.entries);
    EXPECT_FALSE(old_file_would_be_kept());
}

TEST_F(RollOfHonourTest, NamesRoundTripAsRead) {
    std::string every_high_byte;
    for (int c = 0x80; c <= 0xFF; ++c) every_high_byte += static_cast<char>(c);
    // Commas, quotes, trailing blanks, an empty name, all bytes from 0x80 to 0xFF and a name of
    // 255 characters must come back unchanged.
    const std::vector<std::string> names = {
        "SMITH, JONES",  "\"QUOTED\"",          "TRAILING  ", "",
        every_high_byte, std::string(255, 'W'), "\x9C\x9C"};
    RollOfHonour& roll = state.roll_of_honour;
    roll.count = static_cast<int>(names.size());
    // The vector counts from 0 and the roll from 1, hence k - 1.
    for (int k = 1; k <= roll.count; ++k) roll.entries[k] = ChampionEntry{names[k - 1], 5, 2, 2000};
    ASSERT_TRUE(save(as_champions()));
    GameState again;
    load_roll_of_honour(again, folder);
    EXPECT_EQ(roll.entries, again.roll_of_honour.entries);

    // Blanks before a name are dropped in reading, so "   LEADING" comes back as "LEADING"; that
    // is why no name above begins with a blank.
    write_bytes(directory / "HOOFBEAT.ROL", " 1 \r\n   LEADING\r\n 5 \r\n 2 \r\n 2000 \r\n");
    load_roll_of_honour(again, folder);
    EXPECT_EQ("LEADING", again.roll_of_honour.entries[1].name);
}

TEST_F(RollOfHonourTest, DamagedFilesKeepEveryCompleteChampionAndAreCopiedBeforeReplacing) {
    const std::string one = champion_lines(champion(1));
    const std::string two = champion_lines(champion(2));
    // One champion more than the roll holds, so the counts of 251 and 1E+300 have enough lines
    // behind them and only the capacity stops the reading at 250.
    std::string many;
    for (int n = 1; n <= 251; ++n) many += champion_lines(champion(n));
    // Each case gives the file's bytes, the champions that must load, and whether the old file
    // must be copied before it is replaced. In "second champion cut short" the search from
    // position 12 finds the end of the prize line, so two of the four lines remain and only the
    // first champion counts.
    const struct {
        const char* what;
        std::string bytes;
        int count;
        bool keep_old_file;
    } cases[] = {
        {"clean", " 2 \r\n" + one + two, 2, false},
        {"clean and empty", " 0 \r\n", 0, false},
        {"empty", "", 0, false},
        {"count only, cut short", " 2 \r\n", 0, true},
        {"negative count", "-1 \r\n" + one, 0, true},
        {"count above a full roll", " 251 \r\n" + many, 250, true},
        {"huge count", " 1E+300 \r\n" + many, 250, true},
        {"count not whole", " 2.5 \r\n" + one + two + one, 2, true},
        {"count below one", " 0.9 \r\n" + one, 0, true},
        {"count not a number", "lots\r\n" + one, 0, true},
        {"second champion cut short", " 3 \r\n" + one + two.substr(0, two.find("\r\n", 12) + 2), 1,
         true},
        {"last line without its end", " 1 \r\n" + one.substr(0, one.size() - 2), 1, true},
        {"end byte inside a champion", " 2 \r\n" + one + "CHA\x1AMP 2\r\n 5 \r\n 1 \r\n 1999 \r\n",
         1, true},
        {"more than the count", " 1 \r\n" + one + two, 1, true},
        // Line ends and numbers spelt otherwise read back to the same champions: nothing to keep.
        {"lone line feeds", " 1 \n" + one, 1, false},
        {"numbers without their blanks", "2\r\nCHAMP 1\r\n1001\r\n2\r\n1991\r\n" + two, 2, false},
        {"a count with more after it", " 1 champion\r\n" + one, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(directory / "HOOFBEAT.ROL", c.bytes);
        GameState loaded;
        load_roll_of_honour(loaded, folder);
        ASSERT_EQ(c.count, loaded.roll_of_honour.count);
        for (int n = 1; n <= c.count; ++n) EXPECT_EQ(champion(n), loaded.roll_of_honour.entries[n]);
        // Has to be asked before the save below, which replaces the file being judged.
        EXPECT_EQ(c.keep_old_file, old_file_would_be_kept());

        // A copy left by an earlier case would satisfy the check for this one.
        std::filesystem::remove(directory / "HOOFBEAT.ROL.bak");
        // The save works on the fixture's state, so it must hold the roll just loaded.
        state = loaded;
        ASSERT_TRUE(save());
        EXPECT_EQ(c.keep_old_file, std::filesystem::exists(directory / "HOOFBEAT.ROL.bak"));
        if (c.keep_old_file) {
            // The copy must hold the damaged bytes exactly as they were, not the champions rescued
            // from them.
            EXPECT_EQ(c.bytes, read_bytes(directory / "HOOFBEAT.ROL.bak"));
        }
    }
}

TEST(CalendarYear, IsTheLastFourCharactersOfTheDate) {
    EXPECT_EQ(2028, calendar_year("01-01-2028"));
    EXPECT_EQ(1999, calendar_year("12-31-1999"));
    // A date too short to have four characters gives 0 instead of failing.
    EXPECT_EQ(0, calendar_year(""));
}

// Shows the roll with one key per page and returns the screens at the key waits.
std::vector<Screen> pages_of(int count) {
    ScriptedGame g;
    g.backend.keep_screens = true;
    fill_roll(g.state.roll_of_honour, count);
    // Twenty keys are more than the 13 pages of 250 champions need, so the display does not run
    // out of keys.
    g.backend.type(std::string(20, 'k'));
    show_roll_of_honour(g.game);
    return g.backend.screens;
}

TEST(ShowRollOfHonour, ShowsTwentyChampionsAPage) {
    // The counts lie on both sides of a page's end: 20 fill one page, 21 need a second, and 250
    // end on a page of ten.
    for (int count : {1, 20, 21, 40, 41, 250}) {
        SCOPED_TRACE(count);
        const std::vector<Screen> pages = pages_of(count);
        ASSERT_EQ(static_cast<std::size_t>((count + 19) / 20), pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Screen& page = pages[p];
            // With 41 champions the third page has p = 2, so first is 41 and rows is min(20, 1) =
            // 1.
            const int first = 20 * static_cast<int>(p) + 1;
            const int rows = std::min(20, count - first + 1);
            EXPECT_EQ(
                "CHAMPIONS ROLL OF HONOUR                   Year   No of players  Total Prize",
                page.row_text(1));
            EXPECT_EQ("", page.row_text(2));
            // Champions start on row 3. Cutting at the first double blank leaves the number and
            // name without the columns to their right.
            const std::string first_row = page.row_text(3);
            EXPECT_EQ(" " + std::to_string(first) + " . CHAMP " + std::to_string(first),
                      first_row.substr(0, first_row.find("  ")));
            const std::string last_row = page.row_text(2 + rows);
            const int last = first + rows - 1;
            EXPECT_EQ(" " + std::to_string(last) + " . CHAMP " + std::to_string(last),
                      last_row.substr(0, last_row.find("  ")));
            // On a full page the row after the last champion is row 23, which holds the prompt, so
            // only shorter pages can be checked for a blank there.
            if (rows < 20) {
                EXPECT_EQ("", page.row_text(3 + rows));
            }
            EXPECT_EQ("Press a key", page.row_text(23));
            EXPECT_EQ(14, page.at(23, 1).colour);
        }
    }
}

TEST(ShowRollOfHonour, RowLayout) {
    ScriptedGame g("k");
    g.backend.keep_screens = true;
    RollOfHonour& roll = g.state.roll_of_honour;
    roll.count = 2;
    // The name is cut to 36 characters: " 1 . " takes columns 1 to 5 and the name 6 to 41, clear
    // of the year at 43.
    roll.entries[1] = ChampionEntry{std::string(36, 'A') + "BEYOND", 123456, 3, 1998};
    roll.entries[2] = ChampionEntry{"ANN", 45000, 10, 2027};
    show_roll_of_honour(g.game);
    const Screen& page = g.backend.screens.at(0);
    EXPECT_EQ(screen_row({{1, " 1 . " + std::string(36, 'A')},
                          {43, " 1998"},
                          {55, " 3"},
                          {66, "\x9C %123,456"}}),
              page.row_bytes(3));
    EXPECT_EQ(screen_row({{1, " 2 . ANN"}, {43, " 2027"}, {55, " 10"}, {66, "\x9C 45,000"}}),
              page.row_bytes(4));
    // Colours are sampled at the heading, the champion's number in column 2, the first letter of
    // the name in column 6 and the prize in column 66.
    EXPECT_EQ(13, page.at(1, 1).colour);
    EXPECT_EQ(14, page.at(3, 2).colour);
    EXPECT_EQ(7, page.at(3, 6).colour);
    EXPECT_EQ(15, page.at(3, 66).colour);
}

TEST(ShowRollOfHonour, AnyKeyTurnsThePageAndAKeyTypedAheadTurnsItAtOnce) {
    ScriptedGame g;
    g.backend.keep_screens = true;
    fill_roll(g.state.roll_of_honour, 41);
    // The length is given because the key's first byte is zero, which would otherwise end the
    // string at once.
    g.backend.type_key(std::string("\0H", 2));
    g.backend.type_ahead("\r");
    g.backend.type("\x1b");
    show_roll_of_honour(g.game);
    EXPECT_EQ(2, g.backend.key_waits());  // the first page went by on the key already waiting
    // The first screen kept is that of the first wait, and by then the second page is showing.
    EXPECT_EQ(" 21 . CHAMP 21", g.backend.screens[0].row_text(3).substr(0, 14));
    EXPECT_EQ("", g.console.poll_key());
}

// Whatever the player presses turns the page, even a key that types nothing.
TEST(ShowRollOfHonour, EveryKeyPressTurnsThePage) {
    // clang-format off
    const char* const presses[] = {
        "\t",             "\x01",           "\x04",        "\xE2\x82\xAC", "\xC2\x85",
        "\x1b[99~",       "\x1b[1;2X",      "\x1bOz",      "\xFF",         "\x80",
        "\xC3",           "\x1b[[G",        "\x1b[15;5~",  "\x1b",         "\r\n",
    };
    // clang-format on
    for (const char* bytes : presses) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        ScriptedGame g;
        // 21 champions make two pages: the press under test must turn the first and "k" the
        // second. Two waits and no key left over show that the press counted exactly once.
        fill_roll(g.state.roll_of_honour, 21);
        g.backend.type_bytes(bytes);
        g.backend.type("k");
        ASSERT_NO_THROW(show_roll_of_honour(g.game));
        EXPECT_EQ(2, g.backend.key_waits());
        EXPECT_EQ("", g.console.poll_key());
    }
    // A zero byte cannot stand in the list above, where it would end its string; the sv literal
    // keeps its length of one.
    ScriptedGame nul;
    fill_roll(nul.state.roll_of_honour, 1);
    nul.backend.type_bytes("\0"sv);
    EXPECT_NO_THROW(show_roll_of_honour(nul.game));
}

// A keyboard that stays silent for a few clock ticks, recording what the screen showed.
class SlowKeyboard : public Backend {
public:
    explicit SlowKeyboard(int silent_waits) : silent_waits_(silent_waits) {}
    // Keeps the address, not a copy, so wait() reads the screen as it stands at that moment. A
    // screen must be presented before the first wait.
    void present(const Screen& screen) override { shown_ = &screen; }
    long tick_of_day() override { return 0; }
    CalendarDate today() override { return {2027, 1, 1}; }
    void collect_keys(KeyQueue&) override {}
    void wait(WaitFor, KeyQueue& keys) override {
        prompts.push_back(shown_->row_text(23));
        // With silent_waits_ at 2 the first two waits only record the prompt, and the third also
        // brings a key.
        if (static_cast<int>(prompts.size()) > silent_waits_) keys.push_back("z");
    }
    std::vector<std::string> prompts;

private:
    int silent_waits_;
    const Screen* shown_ = nullptr;
};

TEST(ShowRollOfHonour, WaitsATickBetweenPollsAndRewritesThePromptEachTime) {
    SlowKeyboard keyboard(2);
    Console console(keyboard);
    Random random(1);
    GameState state;
    fill_roll(state.roll_of_honour, 1);
    Game game{state, console, random};
    show_roll_of_honour(game);
    // Two silent waits and the one that brings the key, each finding the prompt once on row 23 and
    // not written on behind itself.
    EXPECT_EQ((std::vector<std::string>(3, "Press a key")), keyboard.prompts);
    EXPECT_EQ(24, console.screen().row());
}

}  // namespace
}  // namespace turfdash
