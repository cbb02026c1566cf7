#pragma once

#include <string_view>

namespace turfdash {

// Which record file these bytes are, for a file the player loads into the page: the name of the
// hall of fame or of the roll of honour when its table reads the bytes whole (whatever their line
// ends or the spelling of their numbers), so that the game reads it without loss; "" for anything
// else. Only the contents count, since a file may have been renamed on its way (a browser saves a
// second download as "HOOFBEAT (1).txt").
std::string_view record_file_for(std::string_view bytes);

}  // namespace turfdash
