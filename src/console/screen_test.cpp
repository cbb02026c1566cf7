/*
 * Each test prints to a fresh screen and reads back the row text and the cursor, so both the
 * visible result and the deferred wrap at column 81 are checked. The item lengths are chosen to
 * fall just on or just past the row's end.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"

namespace turfdash {
namespace {

TEST(ScreenTest, ItemThatWouldRunPastTheRowStartsANewRow) {
    Screen screen;
    screen.print(std::string(65, 'x'));
    screen.print(" But I doubt it.");  // 16 characters: would end in column 81
    EXPECT_EQ(std::string(65, 'x'), screen.row_text(1));
    EXPECT_EQ(" But I doubt it.", screen.row_text(2));
    EXPECT_EQ(17, screen.column());
}

TEST(ScreenTest, ItemThatJustFitsStaysOnTheRow) {
    Screen screen;
    // 64 + 16 is exactly 80, one less than in the test above, so nothing moves.
    screen.print(std::string(64, 'x'));
    screen.print(" But I doubt it.");
    EXPECT_EQ(std::string(64, 'x') + " But I doubt it.", screen.row_text(1));
    screen.end_line();
    EXPECT_EQ(2, screen.row());  // a full row followed by an end of line leaves no empty row
    EXPECT_EQ(1, screen.column());
}

TEST(ScreenTest, LongItemWrapsAtColumnEighty) {
    Screen screen;
    screen.print("OSK:");
    screen.print(std::string(100, 'a'));
    // The long item starts right after the 4 characters already there: 76 fill row 1 and the other
    // 24 go to row 2.
    EXPECT_EQ("OSK:" + std::string(76, 'a'), screen.row_text(1));
    EXPECT_EQ(std::string(24, 'a'), screen.row_text(2));
}

TEST(ScreenTest, OutputBelowTheLastRowScrollsUp) {
    Screen screen;
    for (int r = 1; r <= 25; ++r) {
        screen.print("row " + std::to_string(r));
        // The last row gets no end of line, so row 1 is still in place until the one below scrolls
        // it out.
        if (r < 25) screen.end_line();
    }
    EXPECT_EQ("row 1", screen.row_text(1));
    screen.end_line();
    EXPECT_EQ("row 2", screen.row_text(1));
    EXPECT_EQ("row 25", screen.row_text(24));
    EXPECT_EQ("", screen.row_text(25));
    EXPECT_EQ(25, screen.row());
}

TEST(ScreenTest, FillingTheBottomRowDoesNotScroll) {
    Screen screen;
    screen.move_cursor(25, 1);
    screen.print(std::string(80, 'z'));
    EXPECT_EQ(std::string(80, 'z'), screen.row_text(25));
    EXPECT_EQ("", screen.row_text(24));
}

TEST(ScreenTest, CellsKeepTheirColourAndGlyph) {
    Screen screen;
    screen.move_cursor(6, 34);
    screen.set_colour(YELLOW);
    screen.print("\xD6");
    screen.set_colour(WHITE);
    screen.print("\xE8\x9C");
    EXPECT_EQ(0xD6, screen.at(6, 34).glyph);
    EXPECT_EQ(14, screen.at(6, 34).colour);
    EXPECT_EQ(15, screen.at(6, 35).colour);
    // The 33 blanks before column 34 stay because only trailing ones are cut.
    EXPECT_EQ(std::string(33, ' ') + "╓Φ£", screen.row_text(6));
}

TEST(ScreenTest, RubOutStepsBackOverTheRowStart) {
    Screen screen;
    screen.move_cursor(3, 80);
    screen.put('a');
    screen.put('b');
    EXPECT_EQ("b", screen.row_text(4));
    // The cursor stands at row 4, column 2. The first step blanks the 'b'; the second starts from
    // column 1, goes back to row 3, column 80 and blanks the 'a'.
    screen.rub_out();
    screen.rub_out();
    EXPECT_EQ("", screen.row_text(3));
    EXPECT_EQ(3, screen.row());
    EXPECT_EQ(80, screen.column());
}

}  // namespace
}  // namespace turfdash
