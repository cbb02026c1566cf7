#pragma once

#include <array>
#include <cstdint>

namespace turfdash {

// The sixteen colours of the PC's VGA text screen, by the numbers the screen gives them.
// clang-format off
enum Colour : int {
    BLACK,     BLUE,       GREEN,       CYAN,       RED,       MAGENTA,       BROWN,  LIGHT_GREY,
    DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE,
};

// The same sixteen as the VGA screen shows them, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> VGA_COLOURS = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// clang-format on

}  // namespace turfdash
