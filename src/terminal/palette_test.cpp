/*
 * Checks the road from a game colour, 0 to 15, to the number a terminal is given. The terminal's
 * counts of colours and pairs, with the wish for theme colours, choose a palette; the palette then
 * turns each game colour into an ink and gives the background. The nearest-colour figures tested
 * first return as the indexed palette's inks, so the two tables must agree. The last test covers
 * the strings by which a terminal announces direct colour or can be given a 256-colour type.
 */
#include "terminal/palette.h"

#include <gtest/gtest.h>

namespace turfdash {
namespace {

TEST(PaletteTest, NearestXtermColourOfEachVgaColour) {
    // Brown is the one the theme's yellow gets most wrong; the greys come from the grey ramp,
    // white from the cube, and nothing from the theme's own sixteen.
    constexpr std::array<int, 16> NEAREST = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(NEAREST[colour], nearest_xterm_colour(VGA_COLOURS[colour])) << colour;
    // Mid grey is matched exactly on the grey ramp: 8 + 10 * (244 - 232) = 128, which is 0x80.
    EXPECT_EQ(244, nearest_xterm_colour(0x808080));
    // The cube's levels are 0, 95, 135, 175, 215 and 255, so 0x5F, 0x87 and 0xAF are steps 1, 2
    // and 3: colour 67.
    EXPECT_EQ(16 + 36 * 1 + 6 * 2 + 3, nearest_xterm_colour(0x5F87AF));
}

TEST(PaletteTest, ChoiceByTerminal) {
    // Pairs matter as much as colours: 256 colours with only 16 pairs fall back to eight. Asking
    // for theme colours turns the indexed palette into sixteen, but a direct-colour terminal into
    // eight.
    const struct {
        TerminalColours terminal;
        bool theme_colours;
        Palette palette;
    } cases[] = {
        {{false, 0, 0}, false, Palette::bold_only},
        {{true, 8, 64}, false, Palette::eight},
        {{true, 8, 64}, true, Palette::eight},
        {{true, 16, 256}, false, Palette::sixteen},
        {{true, 88, 7744}, false, Palette::sixteen},
        {{true, 256, 65536}, false, Palette::vga_indexed},
        {{true, 256, 65536}, true, Palette::sixteen},
        {{true, 256, 16}, false, Palette::eight},
        {{true, 0x1000000, 0x10000}, false, Palette::vga_direct},
        {{true, 0x1000000, 0x10000}, true, Palette::eight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.palette, choose_palette(c.terminal, c.theme_colours))
            << c.terminal.colours << " colours, " << c.terminal.pairs << " pairs, theme "
            << c.theme_colours;
    }
}

TEST(PaletteTest, InkOfGameColours) {
    // The game counts blue as 1 and red as 4, terminals the other way round, so brown 6 becomes 3
    // and blue 1 becomes 4. Bright colours keep their 8 with sixteen colours (14 gives 11) but
    // turn into bold with eight (14 gives bold 3).
    const struct {
        Palette palette;
        int game_colour;
        Ink ink;
    } cases[] = {
        {Palette::bold_only, 6, {0, false}},
        {Palette::bold_only, 12, {0, true}},
        {Palette::eight, 6, {3, false}},
        {Palette::eight, 14, {3, true}},
        {Palette::eight, 9, {4, true}},
        {Palette::eight, 1, {4, false}},
        {Palette::sixteen, 6, {3, false}},
        {Palette::sixteen, 14, {11, false}},
        {Palette::sixteen, 8, {8, false}},
        {Palette::sixteen, 3, {6, false}},
        {Palette::vga_indexed, 6, {130, false}},
        {Palette::vga_indexed, 14, {227, false}},
        {Palette::vga_direct, 6, {0xAA5500, false}},
        {Palette::vga_direct, 15, {0xFFFFFF, false}},
    };
    for (const auto& c : cases) {
        const Ink ink = ink_for(c.palette, c.game_colour);
        EXPECT_EQ(c.ink, ink) << static_cast<int>(c.palette) << " colour " << c.game_colour
                              << ": got " << ink.colour << (ink.bold ? " bold" : "");
    }
    // Indexed black is the cube's 16, not 0, because the first sixteen belong to the theme.
    EXPECT_EQ(16, background_for(Palette::vga_indexed));
    EXPECT_EQ(0, background_for(Palette::sixteen));
    EXPECT_EQ(0, background_for(Palette::vga_direct));
}

TEST(PaletteTest, TerminalsThatAnnounceDirectColour) {
    EXPECT_TRUE(announces_direct_colour("truecolor"));
    EXPECT_TRUE(announces_direct_colour("24bit"));
    // A null pointer is what getenv gives for an unset variable, so it must be accepted and mean
    // no.
    EXPECT_FALSE(announces_direct_colour(nullptr));
    EXPECT_FALSE(announces_direct_colour(""));
    EXPECT_FALSE(announces_direct_colour("yes"));

    EXPECT_EQ("xterm-256color", type_with_256_colours("xterm"));
    EXPECT_EQ("screen-256color", type_with_256_colours("screen"));
    // An empty answer means there is no other type to try: the name already has 256 colours, or
    // there is no name.
    EXPECT_EQ("", type_with_256_colours("xterm-256color"));
    EXPECT_EQ("", type_with_256_colours("rxvt-unicode-256color"));
    EXPECT_EQ("", type_with_256_colours(""));
}

}  // namespace
}  // namespace turfdash
