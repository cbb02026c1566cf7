#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/scan_codes.h"

namespace turfdash {

// The game's key for a key the browser reports, named as KeyboardEvent.key names it: "a", "£",
// " ", "Enter", "ArrowUp", "F1" and so on. A character comes as its code page 437 byte, Enter as
// "\r", Backspace "\b", Esc "\x1b", Tab "\t", and every other key as a special key: 0 and the PC
// keyboard's scan code ("\0H" is cursor up), with scan::OTHER_KEY where the PC has none, so that
// a character the code page lacks still ends a wait for any key while line input refuses it.
// Nothing for what is no key press of its own: Shift, Control and the other modifiers on their
// own, and a dead key that begins an accented character.
std::optional<std::string> game_key(std::string_view browser_key);

}  // namespace turfdash
