#pragma once

#include <optional>
#include <string>

namespace turfdash {

// How a step on the files went: nothing when it worked, else why not, in the player's words
// ("the disk is full"). The file layer, the records and the saved game all say it this way.
using Problem = std::optional<std::string>;

}  // namespace turfdash
