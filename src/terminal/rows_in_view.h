#pragma once

#include "console/screen.h"

namespace turfdash {

// The fewest rows the game plays in: one row short of its screen, as most terminals open.
inline constexpr int FEWEST_ROWS = SCREEN_ROWS - 1;

// The row of the game's screen (from 1) that a terminal of `terminal_rows` rows shows at its
// top. With room for the whole screen that is row 1. A terminal one row short gives up the top
// row only while the bottom row holds something, or the cursor of an answer being typed, as a
// terminal scrolls: so the last line written is always in view, and the banner at the top
// whenever the bottom row is free.
int top_row_in_view(const Screen& screen, int terminal_rows);

}  // namespace turfdash
