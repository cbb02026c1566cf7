/*
 * Checks the exact bytes made from heard pieces and told words, in UTF-8 and in ASCII. A PlainText
 * remembers between calls whether its last line is still open, so the order of calls within a test
 * decides where line ends appear.
 */
#include "terminal/plain_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace turfdash {
namespace {

TEST(PlainTextTest, PiecesBecomeLinesAndAPromptIsLeftOpenForItsAnswer) {
    // In the echo case the third piece rubs out one character before adding its own: "An" loses
    // its n, then "nn" makes "Ann". The pound sign's literal is split because a hex escape would
    // otherwise take in the 5 that follows.
    const struct {
        const char* name;
        std::vector<HeardText> pieces;
        std::string utf8;
        std::string ascii;
    } cases[] = {
        {"lines",
         {{0, "OSK: Hello", true}, {0, "PRESS SPACE", true}},
         "OSK: Hello\nPRESS SPACE\n",
         "OSK: Hello\nPRESS SPACE\n"},
        {"prompt",
         {{0, "Enter your own name:", false}},
         "Enter your own name:",
         "Enter your own name:"},
        {"echo",
         {{0, "Name? ", false}, {0, "An", false}, {1, "nn", false}, {0, "", true}},
         "Name? An\b \bnn\n",
         "Name? An\b \bnn\n"},
        {"glyphs",
         {{0,
           "\x9C"
           "5,000 \xD6\xE8",
           true}},
         "£5,000 ╓Φ\n",
         "L5,000 h|\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each encoding gets a fresh object, so that no open line is carried over from the case
        // before.
        PlainText utf8(true);
        EXPECT_EQ(c.utf8, utf8.heard(c.pieces));
        PlainText ascii(false);
        EXPECT_EQ(c.ascii, ascii.heard(c.pieces));
    }
}

TEST(PlainTextTest, ToldWordsAndTheEndCloseALineLeftOpen) {
    PlainText text(true);
    EXPECT_EQ("? ", text.heard({{0, "? ", false}}));
    EXPECT_EQ("\nBRODEN ASHMEAD: They're off!\n", text.told("BRODEN ASHMEAD: They're off!"));
    // The told words ended their own line, so the end has nothing left to close.
    EXPECT_EQ("", text.end());
    EXPECT_EQ("Press a key", text.heard({{0, "Press a key", false}}));
    EXPECT_EQ("\n", text.end());
}

TEST(PlainTextTest, NoEscapeByteIsEverWritten) {
    for (bool utf8 : {true, false}) {
        std::string every_byte;
        // Every byte but zero is tried, the escape byte 0x1B among them, through both ways of
        // writing.
        for (int byte = 1; byte < 256; ++byte) every_byte += static_cast<char>(byte);
        PlainText text(utf8);
        const std::string out = text.heard({{0, every_byte, true}}) + text.told(every_byte);
        EXPECT_EQ(std::string::npos, out.find('\x1b')) << utf8;
    }
}

}  // namespace
}  // namespace turfdash
