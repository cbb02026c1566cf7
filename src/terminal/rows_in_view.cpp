/*
 * Works out which row of the game's screen a shorter terminal shows at its top, from the rows it
 * lacks and whether the bottom row is in use.
 */
#include "terminal/rows_in_view.h"

#include <algorithm>

namespace turfdash {
namespace {

// Code page 437 draws these three as nothing at all.
bool is_blank(const Cell& cell) {
    return cell.glyph == ' ' || cell.glyph == 0x00 || cell.glyph == 0xFF;
}

bool bottom_row_used(const Screen& screen) {
    if (screen.cursor_shown && screen.row() == SCREEN_ROWS) return true;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        if (!is_blank(screen.at(SCREEN_ROWS, column))) return true;
    }
    return false;
}

}  // namespace

int top_row_in_view(const Screen& screen, int terminal_rows) {
    // Of 25 rows, a terminal of 24 lacks 1, so the top row is 2 when the bottom one is used. One
    // of 60 gives -35, clamped to 0; the upper limit keeps the result a row of the screen.
    const int rows_short = std::clamp(SCREEN_ROWS - terminal_rows, 0, SCREEN_ROWS - 1);
    if (rows_short == 0 || !bottom_row_used(screen)) return 1;
    return 1 + rows_short;
}

}  // namespace turfdash
