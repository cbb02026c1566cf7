#pragma once

#include <ctime>

#include "console/backend.h"

namespace turfdash {

// The game's clock on a real machine: local time of day counted in ticks of 1/18.2065 s from
// midnight, as a PC's timer counts them.

// Seconds since local midnight, with the fraction.
double seconds_of_day(const std::tm& local, long nanoseconds);
// The tick current at that time of day, 0 to TICKS_PER_DAY - 1.
long tick_at(double seconds);
// The time of day at which a tick begins.
double tick_start(long tick);
// Seconds from that time of day to the next change of tick (a tick, or midnight).
double seconds_to_next_tick(double seconds);

// A local time: seconds since midnight, with the fraction, and the date.
struct LocalTime {
    double seconds = 0;
    CalendarDate date;
};
// The local time at a moment counted from the epoch, as the system's clock counts it.
LocalTime local_time_at(std::time_t epoch_seconds, long nanoseconds);
// The local time now, read from the system clock.
LocalTime local_time_now();

}  // namespace turfdash
