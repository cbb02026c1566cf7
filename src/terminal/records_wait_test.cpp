/*
 * Runs the waiting callback by hand, with no lock involved, against a scripted console and one
 * whose waits throw. The tests read the screen and the tick count afterwards to see what was said
 * and how long was waited.
 */
#include "terminal/records_wait.h"

#include <gtest/gtest.h>

#include <csignal>

#include "console/colours.h"
#include "console/scripted_backend.h"

namespace turfdash {
namespace {

// A console whose terminal has been hung up: every wait ends the game.
struct HungUpBackend : ScriptedBackend {
    void wait(WaitFor, KeyQueue&) override { throw GameInterrupted(SIGHUP); }
};

TEST(RecordsWaitTest, SaysOnceThatAnotherGameIsSavingAndWaitsATickAtATime) {
    ScriptedBackend backend;
    Console console(backend);
    console.set_colour(LIGHT_BLUE);
    console.print_line("TAVIN CRANDEL: Here's the prize money results:");
    const RecordsLock::WaitAMoment wait = wait_on_screen(console);
    for (int moment = 0; moment < 3; ++moment) wait(moment);
    // Row 1 holds the line printed before, so the notice lands on row 2, and an empty row 3 shows
    // that the later calls did not repeat it.
    EXPECT_EQ(std::string(RECORDS_WAIT_LINE), console.screen().row_text(2));
    EXPECT_EQ("", console.screen().row_text(3));
    // The console was set to light blue above, so grey here can only come from the callback.
    EXPECT_EQ(LIGHT_GREY, console.screen().at(2, 1).colour);
    EXPECT_EQ(3, backend.ticks_elapsed());
}

TEST(RecordsWaitTest, AStopEndsTheWait) {
    HungUpBackend backend;
    Console console(backend);
    const RecordsLock::WaitAMoment wait = wait_on_screen(console);
    try {
        wait(0);
        FAIL() << "the wait went on after the hang-up";
    } catch (const GameInterrupted& stop) {
        EXPECT_EQ(SIGHUP, stop.signal);
    }
    // The notice is printed before the wait that throws, so it is on the screen even when the game
    // is stopped at once.
    EXPECT_EQ(std::string(RECORDS_WAIT_LINE), console.screen().row_text(1));
}

}  // namespace
}  // namespace turfdash
