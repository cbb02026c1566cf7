#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace turfdash {

// The special key for a key the game has no name for, as the terminal gives it too: every key a
// browser names that is neither a character of the code page nor one of the PC's cursor, editing
// or function keys. The game only ever asks whether such a key came, never which.
inline constexpr char OTHER_KEY_SCAN = 0x00;

// The game's key for a key the browser reports, named as KeyboardEvent.key names it: "a", "£",
// " ", "Enter", "ArrowUp", "F1" and so on. A character comes as its code page 437 byte, Enter as
// "\r", Backspace "\b", Esc "\x1b", Tab "\t", and every other key as a special key: 0 and the PC
// keyboard's scan code ("\0H" is cursor up), with OTHER_KEY_SCAN where the PC has none, so that
// a character the code page lacks still ends a wait for any key while line input refuses it.
// Nothing for what is no key press of its own: Shift, Control and the other modifiers on their
// own, and a dead key that begins an accented character.
std::optional<std::string> game_key(std::string_view browser_key);

}  // namespace turfdash
