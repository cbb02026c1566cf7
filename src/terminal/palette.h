#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colours.h"

namespace turfdash {

// What the player and the terminal's surroundings say about colours.
struct ColourWish {
    bool theme_colours = false;  // keep the terminal's own colours rather than the VGA ones
    bool direct_colour = false;  // the terminal announces direct colour (COLORTERM)
    bool xterm_itself = false;   // the terminal is xterm (XTERM_VERSION), whatever TERM says
};

// How the game's sixteen colours are shown on a terminal.
enum class Palette {
    bold_only,    // no colours at all: the bright ones in bold
    eight,        // the terminal's eight colours, the bright ones as the dark ones in bold
    sixteen,      // the terminal's own sixteen colours, as its theme sets them
    vga_indexed,  // the xterm 256-colour entries nearest the VGA colours
    vga_direct,   // the VGA colours themselves, on a terminal described with direct colour
};

// What the terminal's description offers.
struct TerminalColours {
    bool has_colours = false;
    int colours = 0;  // 0x1000000 for a direct-colour description
    int pairs = 0;
};

// The palette for a terminal; `theme_colours` (the player's wish) keeps the terminal's own
// colours even where the VGA ones could be shown.
Palette choose_palette(const TerminalColours& terminal, bool theme_colours);

// A colour as curses is to be given it: a colour number (a palette index, or 0xRRGGBB on a
// direct-colour terminal) and whether the text is bold.
struct Ink {
    int colour = 0;
    bool bold = false;
    bool operator==(const Ink&) const = default;
};

// The foreground for the game's colour 0 to 15; unused for `bold_only` but its bold.
Ink ink_for(Palette palette, int game_colour);
// The game's black background.
int background_for(Palette palette);

// The xterm 256-colour entry nearest `rgb` (0xRRGGBB), from the colour cube and the grey ramp
// (16 to 255): entries 0 to 15 are the theme's, not fixed colours.
int nearest_xterm_colour(std::uint32_t rgb);

// Whether COLORTERM (null when unset) says the terminal shows direct colour.
bool announces_direct_colour(const char* colorterm);

// The description of the same terminal with 256 colours, by the terminal database's naming:
// "xterm" gives "xterm-256color". Empty when `type` already names one.
std::string type_with_256_colours(std::string_view type);

}  // namespace turfdash
