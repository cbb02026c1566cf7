#pragma once

namespace turfdash {

// The studio team's colours: each speaks in his own, on every screen.
inline constexpr int OSK = 10;
inline constexpr int TAVIN = 9;
inline constexpr int BRODEN = 6;

}  // namespace turfdash
