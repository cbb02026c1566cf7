#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "console/shown_cells.h"

namespace turfdash {

// What the page must change to show a screen: the cells that differ from what it shows now, and
// where the cursor stands (a cell index, as cursor_cell gives it).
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
    ShownCells cells_;
    int cursor_ = NO_CURSOR;
};

}  // namespace turfdash
