/*
 * Checks the differences ShownScreen reports between one drawing and the next. Each test keeps one
 * ShownScreen and one Screen and changes the screen between calls, so every expectation depends on
 * the calls before it.
 */
#include "web/screen_changes.h"

#include <gtest/gtest.h>

#include "console/colours.h"

namespace turfdash {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ScreenChanges, AClearedScreenIsWhatThePageStartsWith) {
    ShownScreen shown;
    Screen screen;
    const ScreenChanges changes = shown.show(screen);
    EXPECT_TRUE(changes.cells.empty());
    EXPECT_EQ(NO_CURSOR, changes.cursor);
    EXPECT_FALSE(changes.cursor_moved);
}

TEST(ScreenChanges, OnlyTheCellsThatChangedAreSentAndOnlyOnce) {
    ShownScreen shown;
    Screen screen;
    // Rows and columns count from 1, cell indexes from 0: row 2, column 5 is 1 * 80 + 4 = 84.
    screen.move_cursor(2, 5);
    screen.set_colour(YELLOW);
    screen.print("Hi\x9C");
    EXPECT_EQ((Bytes{84, 0, 'H', 14, 85, 0, 'i', 14, 86, 0, 0x9C, 14}), shown.show(screen).cells);
    EXPECT_TRUE(shown.show(screen).cells.empty());

    // The same glyph in another colour is a change; the last cell's index needs its high byte.
    screen.move_cursor(2, 6);
    screen.set_colour(RED);
    screen.print("i");
    // The last cell: 24 * 80 + 79 = 1999, sent as 0xCF, 7.
    screen.move_cursor(25, 80);
    screen.print("*");
    EXPECT_EQ((Bytes{85, 0, 'i', 4, 0xCF, 7, '*', 4}), shown.show(screen).cells);

    // Set before clearing so that the blanks match the page's first state in colour 7; only the
    // four cells written above then differ.
    screen.set_colour(LIGHT_GREY);
    screen.clear();
    EXPECT_EQ((Bytes{84, 0, ' ', 7, 85, 0, ' ', 7, 86, 0, ' ', 7, 0xCF, 7, ' ', 7}),
              shown.show(screen).cells);
}

TEST(ScreenChanges, TheCursorIsSentWhenItAppearsMovesOrGoes) {
    ShownScreen shown;
    Screen screen;
    screen.cursor_shown = true;
    screen.move_cursor(3, 10);
    ScreenChanges changes = shown.show(screen);
    EXPECT_EQ(2 * 80 + 9, changes.cursor);
    EXPECT_TRUE(changes.cursor_moved);
    EXPECT_FALSE(shown.show(screen).cursor_moved);

    // Past the last column the cursor waits on the last one.
    screen.move_cursor(3, 71);
    // Ten characters from column 71 fill columns 71 to 80 and leave the column at 81, one past the
    // edge.
    screen.print("0123456789");
    changes = shown.show(screen);
    EXPECT_EQ(81, screen.column());
    EXPECT_EQ(2 * 80 + 79, changes.cursor);
    EXPECT_TRUE(changes.cursor_moved);

    // Hiding the cursor counts as a move, as its cell changes from 239 to NO_CURSOR.
    screen.cursor_shown = false;
    changes = shown.show(screen);
    EXPECT_EQ(NO_CURSOR, changes.cursor);
    EXPECT_TRUE(changes.cursor_moved);
}

}  // namespace
}  // namespace turfdash
