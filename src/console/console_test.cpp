#include "console/console.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/scripted_backend.h"

namespace turfdash {
namespace {

using namespace std::string_view_literals;

struct ConsoleTest : testing::Test {
    std::string answer(std::string_view keys, std::string_view prompt = "Name:") {
        backend.type(keys);
        return console.read_line(prompt, false);
    }
    ScriptedBackend backend;
    Console console{backend};
};

TEST_F(ConsoleTest, TextAnswerRunsFromFirstNonBlankToFirstComma) {
    // clang-format off
    const struct {
        const char* typed;
        const char* answer;
    } cases[] = {
        {"Dobbin\r", "Dobbin"},       {"   Dobbin \r", "Dobbin "}, {"N, and more\r", "N"},
        {"\r", ""},                   {"  \r", ""},               {",lead\r", ""},
        {"ab\bc\r", "ac"},            {"abc\x1bxy\r", "xy"},        {"\b\bok\r", "ok"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(c.answer, answer(c.typed)) << c.typed;
}

TEST_F(ConsoleTest, EchoShowsPromptAndTypingThenEndsTheLine) {
    backend.type("Al\r");
    console.read_line("Who");
    EXPECT_EQ("Who? Al", console.screen().row_text(1));
    EXPECT_EQ(2, console.screen().row());
    EXPECT_EQ(1, console.screen().column());
}

TEST_F(ConsoleTest, BackspaceAndEscRubOutTheEcho) {
    backend.type("abcd\b\b");
    backend.type("\x1b");
    backend.type("xy\b\r");
    console.read_line("P:", false);
    EXPECT_EQ("P:x", console.screen().row_text(1));
}

TEST_F(ConsoleTest, LineInputStopsAtTwoHundredAndFiftyFiveCharacters) {
    EXPECT_EQ(std::string(255, 'q'), answer(std::string(300, 'q') + "\r", ""));
}

TEST_F(ConsoleTest, SpecialAndControlKeysAreNotTyped) {
    backend.type_key(std::string("\0H", 2));
    backend.type(
        "\x01\x7f"
        "ok\r");
    EXPECT_EQ("ok", console.read_line("", false));
    EXPECT_EQ("ok", console.screen().row_text(1));
}

// Every key press reaches the console as a key, but line input echoes only what it can show.
TEST_F(ConsoleTest, KeyPressesThatTypeNothingAreNotEchoed) {
    backend.type_bytes("\t\x01\x00\xE2\x82\xAC\xFF\x1b[99~\x1b[C\xC3"sv);
    backend.type_bytes("ok\r");
    EXPECT_EQ("ok", console.read_line("", false));
    EXPECT_EQ("ok", console.screen().row_text(1));
}

TEST_F(ConsoleTest, PastedLinesWithCrLfAnswerOneQuestionEach) {
    backend.type_bytes("Dobbin\r\nTrigger\r\n");
    backend.type("last\r");
    EXPECT_EQ("Dobbin", console.read_line("First:", false));
    EXPECT_EQ("Trigger", console.read_line("Second:", false));
    EXPECT_EQ("last", console.read_line("Third:", false));
}

TEST_F(ConsoleTest, NumberAnswerIsTheNumberTheAnswerBeginsWith) {
    // clang-format off
    const struct {
        const char* typed;
        double value;
    } cases[] = {
        {"3", 3},   {" 10", 10}, {"-3", -3}, {"2.5", 2.5}, {"seven", 0}, {"", 0},
        {"4x", 4},  {".5", 0.5}, {"-", 0},   {"1,2", 1},  {"+2", 2},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(c.value, number_answer(text_answer(c.typed))) << c.typed;
}

TEST_F(ConsoleTest, PollKeyReadsTheTypeAheadBuffer) {
    EXPECT_EQ("", console.poll_key());
    backend.type_ahead("a ");
    EXPECT_EQ("a", console.poll_key());
    EXPECT_EQ(" ", console.poll_key());
    EXPECT_EQ("", console.poll_key());
}

// Space held down through a race sends hundreds of repeats; the buffer keeps fifteen of them, as
// a PC keyboard's does, and the keys typed after them are dropped too.
TEST_F(ConsoleTest, TypeAheadBufferHoldsFifteenKeys) {
    backend.type_ahead(std::string(300, ' ') + "x");
    int spaces = 0;
    for (std::string key; !(key = console.poll_key()).empty();) {
        EXPECT_EQ(" ", key);
        ++spaces;
    }
    EXPECT_EQ(15, spaces);
    backend.type_ahead("abc");
    backend.type("\r");
    EXPECT_EQ("abc", console.read_line("", false));
}

// A megabyte pasted while the game was busy, before the name prompt: the answer is what the
// buffer held, and the game goes on.
TEST_F(ConsoleTest, HugePasteFillsTheBufferOnce) {
    backend.type_ahead(std::string(1 << 20, 'q'));
    backend.type("\r");
    EXPECT_EQ(std::string(15, 'q'), console.read_line("Name:", false));
    backend.type("Dobbin\r");
    EXPECT_EQ("Dobbin", console.read_line("Horse:", false));
}

// Keys pasted at a prompt come all at once; line input takes them whole, in the order they were
// typed, and an Enter among them ends the line. What comes after it is type-ahead, held to the
// buffer's fifteen keys.
TEST_F(ConsoleTest, LineInputTakesAPasteWhole) {
    const std::string long_name = "Alexander Wimbleford-Smythe";
    const std::string held_q = std::string(300, 'q');
    // clang-format off
    const struct {
        std::string pasted;
        std::string answer;
        std::string left_waiting;
    } cases[] = {
        {long_name + "\r",                     long_name,              ""},
        {held_q + "\r",                        std::string(255, 'q'),  ""},
        {held_q + "\x1b" + "Dobbin\r",         "Dobbin",               ""},
        {held_q + "\b\b\r",                    std::string(253, 'q'),  ""},
        {long_name + "\rTrigger\r",            long_name,              "Trigger\r"},
        {"Dobbin\r" + std::string(300, ' '),   "Dobbin",               std::string(15, ' ')},
        {"Dobbin\r" + held_q + "\r",           "Dobbin",               std::string(15, 'q')},
        {"\rDobbin\r",                         "",                     "Dobbin\r"},
    };
    // clang-format on
    for (const auto& c : cases) {
        backend.paste(c.pasted);
        EXPECT_EQ(c.answer, console.read_line("Name:", false)) << c.pasted;
        std::string left;
        for (std::string key; !(key = console.poll_key()).empty();) left += key;
        EXPECT_EQ(c.left_waiting, left) << c.pasted;
    }
}

// Pasted in pieces, as a terminal's reads may cut it: each piece goes on the line as it comes.
TEST_F(ConsoleTest, APasteInPiecesMakesOneLine) {
    backend.paste("Alexander Wimbleford");
    backend.paste("-Smythe\rDob");
    EXPECT_EQ("Alexander Wimbleford-Smythe", console.read_line("Enter your own name:", false));
    EXPECT_EQ("Enter your own name:Alexander Wimbleford-Smythe", console.screen().row_text(1));
    backend.type("bin\r");
    EXPECT_EQ("Dobbin", console.read_line("Enter your first horse's name:", false));
}

// A key held through a race fills the buffer, and the line then read begins with those fifteen.
TEST_F(ConsoleTest, KeysHeldWhileNoLineIsReadStayFifteen) {
    for (int tick = 0; tick < 20; ++tick) {
        backend.type_ahead(std::string(20, 'z'));
        console.wait_next_tick();
    }
    backend.paste("\r");
    EXPECT_EQ(std::string(15, 'z'), console.read_line("", false));
}

TEST_F(ConsoleTest, ClockCountsTicksSinceMidnight) {
    backend.set_tick(0);
    EXPECT_EQ(0.0f, console.clock_seconds());
    backend.set_tick(18206);
    EXPECT_NEAR(999.97, console.clock_seconds(), 0.01);
}

TEST_F(ConsoleTest, DateTextIsMonthDayYear) {
    backend.set_date({1998, 3, 7});
    EXPECT_EQ("03-07-1998", console.date_text());
}

TEST_F(ConsoleTest, InputClosedEndsTheGame) {
    EXPECT_THROW(console.read_line(""), GameInterrupted);
}

TEST_F(ConsoleTest, PrintNumberAddsBlanksAndPrintUsingKeepsThePicture) {
    console.print_number(7);
    console.print_using("\x9C ##,###", 1500);
    EXPECT_EQ(" 7 £  1,500", console.screen().row_text(1));
}

// The scripted console, noting what each wait waited for.
struct WaitsNoted : ScriptedBackend {
    using ScriptedBackend::ScriptedBackend;
    void wait(WaitFor what, KeyQueue& keys) override {
        waits.push_back(what);
        ScriptedBackend::wait(what, keys);
    }
    std::vector<WaitFor> waits;
};

TEST(ConsoleWaitTest, AKeyWaitNeedsNoTickUnlessNotesWaitTheirTurn) {
    WaitsNoted backend("a\rb\r");
    Console console{backend};
    EXPECT_EQ("a", console.read_line("", false));
    EXPECT_EQ((std::vector<WaitFor>{WaitFor::key, WaitFor::key}), backend.waits);

    // Background music queued: the queue keeps time on the clock while the game waits for keys.
    backend.waits.clear();
    console.play_music("MB T120 L4 CDEFG");
    ASSERT_GT(console.sound().queued(), 0u);
    EXPECT_EQ("b", console.read_line("", false));
    EXPECT_EQ(WaitFor::key_or_tick, backend.waits.front());

    // Once the last of them has begun, a key wait needs no tick again.
    backend.waits.clear();
    backend.set_tick(backend.tick_of_day() + 200);
    backend.type("c\r");
    EXPECT_EQ("c", console.read_line("", false));
    EXPECT_EQ(WaitFor::key, backend.waits.front());
}

}  // namespace
}  // namespace turfdash
