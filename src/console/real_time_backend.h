#pragma once

#include "console/backend.h"
#include "console/tick_clock.h"

namespace turfdash {

// A backend on the real clock: the local time of day, a keyboard and a sleep that a key cuts
// short. The terminal and the browser are two. The tick and the waits are kept here, once for
// both: a front end only tells the time, collects its keys and sleeps.
class RealTimeBackend : public Backend {
public:
    long tick_of_day() final;
    CalendarDate today() final;
    // "The next tick" is the one after the tick the game last saw, so a boundary that passed
    // while the game was busy drawing still ends the wait on time.
    void wait(WaitFor what, KeyQueue& keys) override;

protected:
    // For `sleep`: no time limit, only a key (or the front end's own events) ends the sleep.
    static constexpr double NO_TIME_LIMIT = -1;

    // The local time now.
    virtual LocalTime local_time() = 0;
    // Sleeps until `seconds` have passed, or sooner when a key comes and `until_key` is set; it
    // may also wake for the front end's own reasons (a signal, a resized window). Never spins.
    virtual void sleep(double seconds, bool until_key) = 0;

private:
    long last_tick_ = -1;  // the tick the game last saw
};

}  // namespace turfdash
