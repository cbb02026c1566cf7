/*
 * Compares a screen with the one last shown, gathers the differing cells as bytes, and remembers
 * the cursor for the next call.
 */
#include "web/screen_changes.h"

namespace turfdash {

ScreenChanges ShownScreen::show(const Screen& screen) {
    ScreenChanges changes;
    cells_.show(screen, [&changes](int index, const Cell& cell) {
        // Index 1999 goes out as 0xCF, 7, since 7 * 256 + 207 = 1999.
        changes.cells.insert(changes.cells.end(),
                             {static_cast<std::uint8_t>(index & 0xFF),
                              static_cast<std::uint8_t>(index >> 8), cell.glyph, cell.colour});
    });
    changes.cursor = cursor_cell(screen);
    changes.cursor_moved = changes.cursor != cursor_;
    cursor_ = changes.cursor;
    return changes;
}

}  // namespace turfdash
