#pragma once

#include "console/console.h"

namespace turfdash {

// Timed pauses: they wait on the clock and never read the keyboard, so keys typed meanwhile stay
// in the type-ahead buffer. A backward jump of the clock of more than 100 s (midnight) prints
// "Timing Error! Game continues." in red and starts the pause again.
void clock_pause(Console& console, double seconds);
inline void tick_pause(Console& console) { clock_pause(console, 0.01); }
inline void title_pause(Console& console) { clock_pause(console, 0.4); }
inline void beat_pause(Console& console) { clock_pause(console, 1.0); }
inline void line_pause(Console& console) { clock_pause(console, 1.6); }

// Key waits: "PRESS SPACE" until the space bar, "PRESS RETURN" until a line is entered.
void press_space(Console& console);
void press_return(Console& console);

}  // namespace turfdash
