/*
 * Runs the pauses and prompts on a Console over a ScriptedBackend, which supplies the keys and
 * counts ticks and key waits. The tests can so check how long a pause took and how often a prompt
 * had to wait, besides what the screen shows.
 */
#include "console/pauses.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/scripted_backend.h"

namespace turfdash {
namespace {

using namespace std::string_view_literals;

struct PausesTest : testing::Test {
    long ticks_of(void (*pause)(Console&)) {
        const long before = backend.ticks_elapsed();
        pause(console);
        return backend.ticks_elapsed() - before;
    }
    // Must stay above `console`, which is built from it: members are constructed in the order of
    // their declaration.
    ScriptedBackend backend;
    Console console{backend};
};

// A pause ends on the first tick at or after its length. At about 18.2 ticks a second, 0.4 s is
// 7.3 ticks and so takes 8, and 1.6 s is 29.1 and takes 30.
TEST_F(PausesTest, EachPauseEndsOnItsTick) {
    EXPECT_EQ(1, ticks_of(tick_pause));
    EXPECT_EQ(8, ticks_of(title_pause));
    EXPECT_EQ(19, ticks_of(beat_pause));
    EXPECT_EQ(30, ticks_of(line_pause));
}

TEST_F(PausesTest, PauseOverMidnightReportsOnceAndWaitsItsFullLength) {
    // The clock wraps after 10 ticks, before the 30 of the pause are over. The pause then starts
    // again in full, which makes 40.
    backend.set_tick(TICKS_PER_DAY - 10);
    console.set_colour(LIGHT_GREEN);
    line_pause(console);
    EXPECT_EQ(10 + 30, backend.ticks_elapsed());
    EXPECT_EQ("Timing Error! Game continues.", console.screen().row_text(1));
    EXPECT_EQ("", console.screen().row_text(2));
    EXPECT_EQ(4, console.screen().at(1, 1).colour);
    EXPECT_EQ(4, console.screen().colour());  // the next line stays red unless it sets a colour
}

TEST_F(PausesTest, PausesNeverReadTheKeyboard) {
    backend.type_ahead("x ");
    line_pause(console);
    EXPECT_EQ("x", console.poll_key());
}

TEST_F(PausesTest, PressSpaceSwallowsOtherKeysUntilTheBlank) {
    // The literal is split because a hex escape takes in every hex digit after it, and "a" is one.
    backend.type(
        "\r\x1b"
        "a");
    backend.type_key(std::string("\0;", 2));
    backend.type(" z");
    press_space(console);
    EXPECT_EQ("PRESS SPACE", console.screen().row_text(2));
    EXPECT_EQ(7, console.screen().colour());
    // One wait for each key up to the blank: \r, \x1b, a, the special key and the blank itself.
    // The z behind it is not needed.
    EXPECT_EQ(5, backend.key_waits());
}

// Of every key a terminal can send, only the blank ends "PRESS SPACE"; the special key whose
// scan code is the blank's byte (Alt+D) is not the blank.
TEST_F(PausesTest, PressSpaceTakesNoKeyPressButTheBlank) {
    // The `sv` literal carries its length, so the \x00 inside does not cut it short.
    backend.type_bytes("\t\x00\xE2\x82\xAC\xFF\x1b[99~\x1b[1;3D\r\n_"sv);
    backend.type_key(std::string("\0 ", 2));
    backend.type_bytes(" ");
    press_space(console);
    EXPECT_EQ(10, backend.key_waits());
}

TEST_F(PausesTest, SpaceTypedAheadEndsTheNextPressSpaceAtOnce) {
    backend.type_ahead("q ");
    press_space(console);
    // Both keys are queued already, so the loop drops the q, finds the blank and has no need to
    // wait.
    EXPECT_EQ(0, backend.key_waits());
}

TEST_F(PausesTest, PressReturnTakesAnyLine) {
    backend.type("whatever\r");
    press_return(console);
    EXPECT_EQ("PRESS RETURN", console.screen().row_text(2));
    EXPECT_EQ("? whatever", console.screen().row_text(3));
}

}  // namespace
}  // namespace turfdash
