/*
 * Holds the game up for a time on the console's clock or until the player answers. clock_pause
 * compares elapsed time with its target and waits one tick between looks. The key prompts print
 * their text first, then take input until it suits them.
 */
#include "console/pauses.h"

#include "console/colours.h"

namespace turfdash {

void clock_pause(Console& console, double seconds) {
    float start = console.clock_seconds();
    for (;;) {
        const float elapsed = console.clock_seconds() - start;
        if (elapsed >= seconds) return;
        // Crossing midnight drops the clock by nearly a day; without a new start the elapsed time
        // would stay below the target. Smaller steps back only lengthen the pause.
        if (elapsed < -100) {
            start = console.clock_seconds();
            console.set_colour(RED);
            console.print_text("Timing Error! Game continues.");
            console.end_line();
            continue;
        }
        console.wait_next_tick();
    }
}

void press_space(Console& console) {
    console.set_colour(LIGHT_GREY);
    console.end_line();
    console.print_text("PRESS SPACE");
    console.end_line();
    for (;;) {
        const std::string key = console.poll_key();
        if (key == " ") return;
        // Waits only when no key is queued, so keys typed ahead are used up first. Keys other than
        // the blank are dropped.
        if (key.empty()) console.wait_for_key();
    }
}

void press_return(Console& console) {
    console.set_colour(LIGHT_GREY);
    console.end_line();
    console.print_text("PRESS RETURN");
    console.end_line();
    // The line's text is dropped, since any line will do.
    console.read_line("");
}

}  // namespace turfdash
