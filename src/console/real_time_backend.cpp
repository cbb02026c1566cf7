/*
 * Builds the tick and the waits on the time, keys and sleep that a derived class supplies.
 * last_tick_ links the calls: tick_of_day records the tick it reports, and a tick wait ends once
 * the clock shows a different one.
 */
#include "console/real_time_backend.h"

namespace turfdash {

long RealTimeBackend::tick_of_day() {
    last_tick_ = tick_at(local_time().seconds);
    return last_tick_;
}

CalendarDate RealTimeBackend::today() { return local_time().date; }

void RealTimeBackend::wait(WaitFor what, KeyQueue& keys) {
    // With no tick seen yet, the present one becomes the reference; otherwise a tick wait would
    // end at once.
    if (last_tick_ < 0) tick_of_day();
    for (;;) {
        collect_keys(keys);
        if (waits_for_key(what) && !keys.empty()) return;
        if (what == WaitFor::key) {
            // A sleep may end without a key, so the loop collects and checks again.
            sleep(NO_TIME_LIMIT, true);
            continue;
        }
        const double now = local_time().seconds;
        const long tick = tick_at(now);
        // Tests for a different tick, not a later one, so the return to low ticks at midnight ends
        // the wait too.
        if (tick != last_tick_) {
            last_tick_ = tick;
            return;
        }
        sleep(seconds_to_next_tick(now), waits_for_key(what));
    }
}

}  // namespace turfdash
