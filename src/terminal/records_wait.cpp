/*
 * Builds the callback run between tries for the lock; it holds the console by reference, so the
 * console must outlive it.
 */
#include "terminal/records_wait.h"

#include "console/colours.h"

namespace turfdash {

RecordsLock::WaitAMoment wait_on_screen(Console& console) {
    return [&console](int moments_waited) {
        // The count starts at zero again with each take, so a later wait is announced afresh.
        if (moments_waited == 0) {
            console.set_colour(LIGHT_GREY);
            console.print_line(RECORDS_WAIT_LINE);
        }
        console.wait_next_tick();
    };
}

}  // namespace turfdash
