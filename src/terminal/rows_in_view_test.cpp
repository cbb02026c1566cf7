/*
 * Draws a range of screens and checks which row a terminal of 24 rows would show first: 1 while
 * the bottom row is free, 2 once it is used. The same screens are then tried with room for all
 * their rows, where the answer must be 1 whatever was drawn.
 */
#include "terminal/rows_in_view.h"

#include <gtest/gtest.h>

#include <functional>

namespace turfdash {
namespace {

TEST(RowsInView, OneRowShortGivesUpTheTopRowOnlyWhileTheBottomRowIsUsed) {
    const struct {
        const char* what;
        std::function<void(Screen&)> draw;
        int top_at_24;
    } cases[] = {
        {"a cleared screen", [](Screen&) {}, 1},
        {"the banner and a question above the bottom row",
         [](Screen& s) {
             s.print("TURFDASH");
             s.move_cursor(12, 1);
             s.print("Ann, should he run in the 3.00 Ascot?");
         },
         1},
        {"text on the bottom row", [](Screen& s) { s.move_cursor(25, 1), s.print("PRESS SPACE"); },
         2},
        {"one character at the bottom right",
         [](Screen& s) { s.move_cursor(25, 80), s.print("x"); }, 2},
        {"blanks in colour on the bottom row",
         [](Screen& s) { s.move_cursor(25, 1), s.set_colour(YELLOW), s.print("    "); }, 1},
        {"the bytes drawn as nothing", [](Screen& s) { s.move_cursor(25, 1), s.print("\xFF"); }, 1},
        {"a line ended onto the bottom row, the cursor hidden",
         [](Screen& s) { s.move_cursor(24, 1), s.print("PRESS SPACE"), s.end_line(); }, 1},
        {"an answer about to be typed on the bottom row",
         [](Screen& s) {
             // Ending the line on row 24 takes the cursor to row 25, which is still blank. The
             // shown cursor alone makes that row count as used; the case above with the cursor
             // hidden gives 1.
             s.move_cursor(24, 1), s.print("PRESS RETURN"), s.end_line();
             s.cursor_shown = true;
         },
         2},
        {"an answer typed higher up, the cursor there",
         [](Screen& s) { s.move_cursor(10, 1), s.print("? "), s.cursor_shown = true; }, 1},
        {"the screen scrolled by lines written past the bottom",
         [](Screen& s) {
             // The line is ended after the text, so the last of the 30 stands on row 24 and the
             // bottom row is blank.
             for (int line = 1; line <= 30; ++line) s.print("line"), s.end_line();
         },
         1},
        {"the screen scrolled, the last line still on the bottom row",
         [](Screen& s) {
             // With the two calls swapped, the last text stays on row 25 and the top row has to
             // go.
             for (int line = 1; line <= 30; ++line) s.end_line(), s.print("line");
         },
         2},
    };
    for (const auto& c : cases) {
        // A fresh screen for each case, so that no text or cursor setting carries over from the
        // one before.
        Screen screen;
        c.draw(screen);
        EXPECT_EQ(c.top_at_24, top_row_in_view(screen, 24)) << c.what;
        // With room for all 25 rows, every row shows, from the top.
        for (const int rows : {25, 26, 60}) EXPECT_EQ(1, top_row_in_view(screen, rows)) << c.what;
    }
}

}  // namespace
}  // namespace turfdash
