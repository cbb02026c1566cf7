/*
 * Times of day and ticks are converted by plain scaling, except at the day's end, where the last
 * tick is held until midnight.
 */
#include "console/tick_clock.h"

#include <cmath>

namespace turfdash {

double seconds_of_day(const std::tm& local, long nanoseconds) {
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + nanoseconds * 1e-9;
}

long tick_at(double seconds) {
    const auto tick = static_cast<long>(std::floor(seconds * TICKS_PER_SECOND));
    if (tick < 0) return 0;
    // The day is not a whole number of ticks: its last fraction of a tick stays on the last one.
    return tick < TICKS_PER_DAY ? tick : TICKS_PER_DAY - 1;
}

double tick_start(long tick) { return static_cast<double>(tick) / TICKS_PER_SECOND; }

double seconds_to_next_tick(double seconds) {
    const long tick = tick_at(seconds);
    // The last tick ends at midnight, not where a further tick would begin.
    const double next = tick + 1 < TICKS_PER_DAY ? tick_start(tick + 1) : 86400.0;
    // In a leap second, say 86400.5, midnight is already past and the wait is 0 instead of
    // negative.
    return next > seconds ? next - seconds : 0.0;
}

LocalTime local_time_at(std::time_t epoch_seconds, long nanoseconds) {
    std::tm local{};
    localtime_r(&epoch_seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 mean January 2027.
    return {seconds_of_day(local, nanoseconds),
            {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}};
}

LocalTime local_time_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return local_time_at(now.tv_sec, now.tv_nsec);
}

}  // namespace turfdash
