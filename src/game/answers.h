#pragma once

#include <string_view>

namespace turfdash {

// A question of the game is answered no with "N" or "n" alone; any other answer, the empty one
// included, is yes.
bool answered_no(std::string_view answer);

}  // namespace turfdash
