#pragma once

#include <string>

namespace turfdash {

// The PC keyboard's scan codes of the special keys, which reach the game as two bytes: 0, then
// the scan code ("\0H" is cursor up). Both front ends name their keys from this one table.
namespace scan {
// clang-format off
enum Code : char {
    // A key the game has no name for (a character the code page lacks, a key the PC has no
    // scan code for): a key press all the same, which turns a page but types nothing.
    OTHER_KEY = 0x00,
    CTRL_2    = 0x03,  // Ctrl+2, Ctrl+@ and Ctrl+Space, which send a NUL byte
    SHIFT_TAB = 0x0F,
    F1        = 0x3B,  // F1 to F10 follow one another
    F10       = 0x44,
    HOME      = 0x47,
    UP        = 0x48,
    PAGE_UP   = 0x49,
    LEFT      = 0x4B,
    RIGHT     = 0x4D,
    END       = 0x4F,
    DOWN      = 0x50,
    PAGE_DOWN = 0x51,
    INSERT    = 0x52,
    DELETE    = 0x53,
    F11       = static_cast<char>(0x85),
    F12       = static_cast<char>(0x86),
};
// clang-format on
}  // namespace scan

// The game's key for a special key.
inline std::string special_key(char scan_code) { return std::string{'\0', scan_code}; }

// Function key F1 to F10 by its number.
inline std::string function_key(int number) {
    return special_key(static_cast<char>(scan::F1 + number - 1));
}

}  // namespace turfdash
