#include "terminal/palette.h"

#include <cstring>
#include <limits>

namespace turfdash {
namespace {

// The PC's colours 0 to 7 (black, blue, green, cyan, red, magenta, brown, light grey) in the
// terminal's ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> ANSI_OF_PC = {0, 4, 2, 6, 1, 5, 3, 7};

// The six levels of each primary in the xterm colour cube (entries 16 to 231).
constexpr std::array<int, 6> CUBE_LEVELS = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

constexpr int DIRECT_COLOURS = 0x1000000;

int red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

int distance(std::uint32_t a, std::uint32_t b) {
    const int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

std::uint32_t xterm_colour(int entry) {
    if (entry >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + 10 * (entry - 232));
        return grey << 16 | grey << 8 | grey;
    }
    const int cube = entry - 16;
    const auto level = [](int n) { return static_cast<std::uint32_t>(CUBE_LEVELS[n]); };
    return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

}  // namespace

Palette choose_palette(const TerminalColours& terminal, bool theme_colours) {
    if (!terminal.has_colours) return Palette::bold_only;
    const bool sixteen = terminal.colours >= 16 && terminal.pairs > 16;
    if (!theme_colours && sixteen) {
        if (terminal.colours >= DIRECT_COLOURS) return Palette::vga_direct;
        if (terminal.colours >= 256) return Palette::vga_indexed;
    }
    // A direct-colour description names its first eight colours by number and no others.
    if (sixteen && terminal.colours < DIRECT_COLOURS) return Palette::sixteen;
    return Palette::eight;
}

Ink ink_for(Palette palette, int game_colour) {
    const int colour = game_colour & 15;
    const bool bright = colour >= 8;
    switch (palette) {
        case Palette::bold_only:
            return {0, bright};
        case Palette::eight:
            return {ANSI_OF_PC[colour & 7], bright};
        case Palette::sixteen:
            return {ANSI_OF_PC[colour & 7] + (bright ? 8 : 0), false};
        case Palette::vga_indexed:
            return {nearest_xterm_colour(VGA_COLOURS[colour]), false};
        case Palette::vga_direct:
            return {static_cast<int>(VGA_COLOURS[colour]), false};
    }
    return {};
}

int background_for(Palette palette) {
    // A direct-colour description sends numbers below 8 as the theme's colours, so there black
    // stays the theme's black.
    return palette == Palette::vga_indexed ? nearest_xterm_colour(VGA_COLOURS[BLACK]) : 0;
}

int nearest_xterm_colour(std::uint32_t rgb) {
    int best = 16;
    int best_distance = std::numeric_limits<int>::max();
    for (int entry = 16; entry <= 255; ++entry) {
        const int d = distance(rgb, xterm_colour(entry));
        if (d < best_distance) {
            best = entry;
            best_distance = d;
        }
    }
    return best;
}

bool announces_direct_colour(const char* colorterm) {
    return colorterm != nullptr &&
           (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

std::string type_with_256_colours(std::string_view type) {
    constexpr std::string_view SUFFIX = "-256color";
    if (type.empty() || type.find("256col") != std::string_view::npos) return {};
    return std::string(type) + std::string(SUFFIX);
}

}  // namespace turfdash
