#include "web/screen_changes.h"

#include <algorithm>

namespace turfdash {

int cursor_cell(const Screen& screen) {
    if (!screen.cursor_shown) return NO_CURSOR;
    const int column = std::min(screen.column(), SCREEN_COLUMNS);
    return (screen.row() - 1) * SCREEN_COLUMNS + (column - 1);
}

ScreenChanges ShownScreen::show(const Screen& screen) {
    ScreenChanges changes;
    std::size_t index = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column, ++index) {
            const Cell& cell = screen.at(row, column);
            if (cell == cells_[index]) continue;
            cells_[index] = cell;
            changes.cells.insert(changes.cells.end(),
                                 {static_cast<std::uint8_t>(index & 0xFF),
                                  static_cast<std::uint8_t>(index >> 8), cell.glyph, cell.colour});
        }
    }
    changes.cursor = cursor_cell(screen);
    changes.cursor_moved = changes.cursor != cursor_;
    cursor_ = changes.cursor;
    return changes;
}

}  // namespace turfdash
