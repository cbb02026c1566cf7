#pragma once

#include "console/colours.h"

namespace turfdash {

// The studio team's colours: each speaks in his own, on every screen.
inline constexpr int OSK = LIGHT_GREEN;
inline constexpr int TAVIN = LIGHT_BLUE;
inline constexpr int BRODEN = BROWN;

}  // namespace turfdash
