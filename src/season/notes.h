#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace turfdash {

// Notes for the players on a screen of their own, in the game's look: the banner, each note in
// light red, worded to fit the screen's width, then PRESS RETURN. The screen is cleared after, so
// what follows begins at the top as it always does.
void show_notes(Console& console, const std::vector<std::string>& notes);

// `text` in lines of at most `width` characters, broken at blanks; a word longer than a line is
// cut where the line ends.
std::vector<std::string> wrapped(std::string_view text, std::size_t width);

}  // namespace turfdash
