#pragma once

#include <array>

#include "console/screen.h"

namespace turfdash {

// Cell index of the cursor when it is hidden.
inline constexpr int NO_CURSOR = -1;

// Where a front end shows the cursor of `screen`, as a cell index counted row by row from 0
// (row 1, column 1) to 1999: past the last column the cursor waits on the last one.
int cursor_cell(const Screen& screen);

// The cells of the screen as a front end shows them, kept so that each drawing sends only what
// changed. They start as a cleared screen is: every cell a blank in colour 7.
class ShownCells {
public:
    // Calls `draw(index, cell)` for each cell of `screen` that differs from what is shown (for
    // every cell after `forget`), after which the screen counts as shown.
    template <typename Draw>
    void show(const Screen& screen, Draw&& draw) {
        int index = 0;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column, ++index) {
                const Cell& cell = screen.at(row, column);
                Cell& shown = cells_[static_cast<std::size_t>(index)];
                if (cell == shown && !forgotten_) continue;
                shown = cell;
                draw(index, cell);
            }
        }
        forgotten_ = false;
    }
    // What is shown is unknown (the terminal was cleared): the next `show` draws every cell.
    void forget() { forgotten_ = true; }

private:
    std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> cells_{};
    bool forgotten_ = false;
};

}  // namespace turfdash
