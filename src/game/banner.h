#pragma once

#include "console/console.h"

namespace turfdash {

// The title banner that heads the rules and every meeting; leaves the cursor on row 4, colour 9.
void show_banner(Console& console);

}  // namespace turfdash
