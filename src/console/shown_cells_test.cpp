/*
 * The changes handed out by the diff are replayed on a separate grid, which must then equal the
 * screen. The number of cells drawn is checked as well, since the grid alone cannot show whether
 * unchanged cells were skipped. The cursor's cell index is tested apart from the diff.
 */
#include "console/shown_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace turfdash {
namespace {

using Grid = std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS>;

// What a front end would show: a blank grid, with every change the diff hands out drawn on it.
struct ReplayedFrontEnd {
    Grid grid{};
    int drawn = 0;
    // The count covers this call alone, while the grid keeps what earlier calls drew, as a
    // terminal would.
    void show(ShownCells& shown, const Screen& screen) {
        drawn = 0;
        shown.show(screen, [this](int index, const Cell& cell) {
            grid[static_cast<std::size_t>(index)] = cell;
            ++drawn;
        });
    }
};

// Uses the same row-by-row order as the index given to draw, so the two grids can be compared
// directly.
Grid cells_of(const Screen& screen) {
    Grid grid{};
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            grid[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1)] =
                screen.at(row, column);
    }
    return grid;
}

TEST(ShownCellsTest, TheChangesDrawnOnTheFrontEndGiveTheWholeScreen) {
    ShownCells shown;
    ReplayedFrontEnd front_end;
    Screen screen;
    front_end.show(shown, screen);
    EXPECT_EQ(0, front_end.drawn) << "a cleared screen is what a front end starts with";

    // A race's worth of changes: text in colours, a scroll, a clear and a redraw.
    for (int step = 0; step < 40; ++step) {
        screen.set_colour(step % 16);
        // Row and column step at different rates to scatter the text: step 12 starts at row 13,
        // column 15. The start column is at most 64, so the longest text, 7 characters, still
        // fits.
        screen.move_cursor(1 + step % SCREEN_ROWS, 1 + (step * 7) % 70);
        screen.print("Step " + std::to_string(step));
        if (step % 9 == 8) screen.end_line();
        // The clear fills with the current colour, 30 % 16 = 14, so even blanks shown in colour 7
        // differ and must be drawn again.
        if (step == 30) screen.clear();
        front_end.show(shown, screen);
        ASSERT_EQ(cells_of(screen), front_end.grid) << "after step " << step;
    }
    front_end.show(shown, screen);
    EXPECT_EQ(0, front_end.drawn) << "an unchanged screen draws nothing";
}

TEST(ShownCellsTest, AfterForgettingEveryCellIsDrawnAgainOnce) {
    ShownCells shown;
    ReplayedFrontEnd front_end;
    Screen screen;
    screen.print("Hello");
    front_end.show(shown, screen);
    EXPECT_EQ(5, front_end.drawn);

    shown.forget();
    // Blanking the grid stands for a cleared terminal: the text comes back only if cells the diff
    // holds as shown are drawn too.
    front_end.grid = Grid{};
    front_end.show(shown, screen);
    EXPECT_EQ(SCREEN_ROWS * SCREEN_COLUMNS, front_end.drawn);
    EXPECT_EQ(cells_of(screen), front_end.grid);
    front_end.show(shown, screen);
    EXPECT_EQ(0, front_end.drawn);
}

TEST(ShownCellsTest, TheCursorPastTheLastColumnShowsOnTheLastOne) {
    Screen screen;
    EXPECT_EQ(NO_CURSOR, cursor_cell(screen)) << "hidden";
    screen.cursor_shown = true;
    const struct {
        int row;
        int column;
        std::string_view text;
        int cell;
    } cases[] = {
        {1, 1, "", 0},
        {3, 10, "", 2 * 80 + 9},
        {3, 71, "0123456789", 2 * 80 + 79},
        {25, 80, "", 1999},
    };
    // In the third case ten characters fill columns 71 to 80 and the cursor waits at 81, which
    // must show as column 80, cell 239.
    for (const auto& c : cases) {
        screen.move_cursor(c.row, c.column);
        screen.print(c.text);
        EXPECT_EQ(c.cell, cursor_cell(screen)) << c.row << "," << c.column << " " << c.text;
    }
}

}  // namespace
}  // namespace turfdash
