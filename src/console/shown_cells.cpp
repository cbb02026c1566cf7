/*
 * Maps the cursor to a cell index; uncapped, column 81 on row 25 would give 2000, past the last
 * cell.
 */
#include "console/shown_cells.h"

#include <algorithm>

namespace turfdash {

int cursor_cell(const Screen& screen) {
    if (!screen.cursor_shown) return NO_CURSOR;
    const int column = std::min(screen.column(), SCREEN_COLUMNS);
    return (screen.row() - 1) * SCREEN_COLUMNS + (column - 1);
}

}  // namespace turfdash
