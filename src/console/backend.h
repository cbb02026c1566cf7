#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/game_clock.h"
#include "console/screen.h"

namespace turfdash {

// Keys as the game reads them: one CP437 character, or two for a special key, the first 0.
// Enter is "\r", Backspace "\b" and Esc "\x1b".
using KeyQueue = std::deque<std::string>;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Thrown out of any wait when the game cannot go on: the player's input has closed (signal 0),
// or a signal asked the program to stop. `main` catches it and leaves the terminal as it was.
struct GameInterrupted : std::runtime_error {
    explicit GameInterrupted(int signal_number)
        : std::runtime_error(signal_number == 0 ? "input closed" : "interrupted"),
          signal(signal_number) {}
    int signal;
};

// What a wait waits for: the next clock tick; a key or the next tick, whichever comes first; or
// a key alone, however long it takes, for a game with nothing to do on the clock meanwhile.
enum class WaitFor { next_tick, key_or_tick, key };

inline bool waits_for_key(WaitFor what) { return what != WaitFor::next_tick; }

// What a console needs from the world: somewhere to show the screen, a keyboard and a clock.
// The real terminal and the scripted test console are the two implementations.
class Backend {
public:
    virtual ~Backend() = default;
    // Makes the screen model visible. Called before every wait, so it should send only changes.
    virtual void present(const Screen& screen) = 0;
    // The current clock tick, 0 at midnight.
    virtual long tick_of_day() = 0;
    virtual CalendarDate today() = 0;
    // Moves any keys already typed into `keys`, without waiting.
    virtual void collect_keys(KeyQueue& keys) = 0;
    // Blocks until what `what` names, moving keys typed meanwhile into `keys`; it may return
    // sooner, and a key wait returns at once when keys are already there. Throws GameInterrupted.
    virtual void wait(WaitFor what, KeyQueue& keys) = 0;
    // Words for a player who listens rather than looks (a race as it runs), in code page 437 and
    // one sentence at a time. They are never drawn: a front end that cannot say them ignores them.
    virtual void tell(std::string_view /*words*/) {}
    // The screen is about to be cleared, perhaps before it was ever shown: a front end that
    // follows its lines (see Transcript) takes those it has not told yet. Nothing is drawn.
    virtual void clearing(const Screen& /*screen*/) {}
};

}  // namespace turfdash
