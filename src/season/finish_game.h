#pragma once

#include "console/console.h"

namespace turfdash {

// The studio's two lines that open the end of the game, above the final standings.
void show_end_of_racing(Console& console);

}  // namespace turfdash
