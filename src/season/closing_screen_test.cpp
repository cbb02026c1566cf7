/*
 * Runs the closing screen on scripted keys and checks its rows, its colours and that one Return is
 * enough to leave it. The layout is read from a kept screen, and the typed answer from the live
 * console afterwards.
 */
#include "season/closing_screen.h"

#include <gtest/gtest.h>

#include "scripted_game.h"

namespace turfdash {
namespace {

TEST(ClosingScreen, ShowsTheFarewellAndEndsAtReturn) {
    ScriptedGame g("bye\r");
    g.backend.keep_screens = true;
    show_closing_screen(g.console);

    // One screen is kept for each of the four keys, b, y, e and Return. The first dates from
    // before any typing, so its row 23 holds the bare prompt.
    ASSERT_EQ(4u, g.backend.screens.size());
    const Screen& screen = g.backend.screens[0];
    const struct {
        int row;
        std::string_view text;
        int colour;
    } lines[] = {
        {1, "               TURFDASH v 2.02", 7},
        {2, "            A Zenthrop Software production, with KELVARIN Software", 7},
        {3, "", 7},
        {4, "Thanks for playing TURFDASH - I hope you enjoyed it.", 3},
        {5, "", 3},
        {6, "Interested in more games?", 2},
        {7, "-------------------------", 2},
        {8, "Latest versions of this game and others can be downloaded at", 2},
        {9, "https://turfdash.example/", 2},
        {10, "", 2},
        {11, "Game design, programming and race commentary: Zenthrop Software", 3},
        {15, "Disclaimer", 2},
        {16, "----------", 2},
        {17, "This software is provided as it is, without warranty of any kind, express or", 2},
        {21, "or from being unable to use it.", 2},
        {22, "", 2},
        {23, "Press [RETURN] to finish", 3},
        {24, "", 3},
    };
    for (const auto& [row, text, colour] : lines) {
        EXPECT_EQ(text, screen.row_text(row)) << row;
        // A blank row has no letter whose colour could be checked. Columns count from 1, so the
        // twelve blanks that open row 2 put its first letter in column 13.
        if (!text.empty()) {
            const int first = static_cast<int>(text.find_first_not_of(' ')) + 1;
            EXPECT_EQ(colour, screen.at(row, first).colour) << row;
        }
    }
    // These rows need only hold some text; their wording is left open.
    for (int row : {12, 13, 18, 19, 20}) EXPECT_NE("", screen.row_text(row)) << row;
    EXPECT_EQ("", screen.row_text(14));
    EXPECT_EQ("Press [RETURN] to finishbye", g.row(23));
    EXPECT_EQ(24, g.console.screen().row());
}

TEST(ClosingScreen, AnEmptyLineEndsItToo) {
    ScriptedGame g("\r");
    show_closing_screen(g.console);
    EXPECT_EQ(1, g.backend.key_waits());
}

}  // namespace
}  // namespace turfdash
