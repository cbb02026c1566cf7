#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace turfdash {

// Cell index of the cursor when it is hidden.
inline constexpr int NO_CURSOR = -1;

// What the page must change to show a screen: the cells that differ from what it shows now, and
// where the cursor stands. Cells are numbered row by row from 0 (row 1, column 1) to 1999.
struct ScreenChanges {
    // Four bytes a changed cell: its index (low byte, high byte), its glyph and its colour.
    std::vector<std::uint8_t> cells;
    int cursor = NO_CURSOR;
    bool cursor_moved = false;
};

// The screen as the page shows it, kept so that each drawing sends only what changed. The page
// starts with every cell a blank in colour 7 and no cursor, as a cleared screen is.
class ShownScreen {
public:
    // The changes that make the page show `screen`, after which it counts as shown.
    ScreenChanges show(const Screen& screen);

private:
    std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> cells_{};
    int cursor_ = NO_CURSOR;
};

// Where the page shows the cursor of `screen`: past the last column it waits on the last one.
int cursor_cell(const Screen& screen);

}  // namespace turfdash
