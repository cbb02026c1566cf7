/*
 * Checks the wrapping of text on its own, then a whole notes screen: what was there before is
 * gone, the notes are wrapped under the banner, and the console is left clear with the cursor at
 * the top.
 */
#include "season/notes.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "scripted_game.h"

namespace turfdash {
namespace {

TEST(Wrapped, BreaksAtBlanksWithinTheWidth) {
    using Lines = std::vector<std::string>;
    // "exactly ten" has 11 characters, so it fits a width of 11 and breaks at 10. At width 5 the
    // twelve-letter word is cut twice, and its last two letters share a line with "mn".
    const struct {
        const char* text;
        std::size_t width;
        Lines lines;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"exactly ten", 10, {"exactly", "ten"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.lines, wrapped(c.text, c.width)) << c.text;
}

TEST(ShowNotes, EachNoteOnAScreenOfItsOwnUnderTheBannerThenAClearScreen) {
    ScriptedGame g("\r");
    g.backend.keep_screens = true;
    g.console.print_text("what stood before");
    // Longer than one row, so it has to be broken.
    const std::string long_note =
        "The saved game in HOOFBEAT.SAV cannot be carried on, nor moved aside (the game may not "
        "write there): it is left as it is.";
    show_notes(g.console, {"First note.", long_note});

    // Kept while the note waited for Return, before the screen was reset.
    const Screen& shown = g.backend.screens.back();
    EXPECT_EQ(std::string::npos, shown.text().find("what stood before"));
    const std::string text = shown.text();
    EXPECT_NE(std::string::npos, text.find("First note.\nThe saved game in HOOFBEAT.SAV cannot be "
                                           "carried on, nor moved aside (the game\nmay not write "
                                           "there): it is left as it is.\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("PRESS RETURN"));
    for (int row = 1; row <= SCREEN_ROWS; ++row) EXPECT_LT(shown.row_text(row).size(), 80u);
    EXPECT_EQ("", g.row(1)) << "what follows begins on a clear screen";
    EXPECT_EQ(1, g.console.screen().row());
}

}  // namespace
}  // namespace turfdash
