/*
 * Declares the farewell screen, which returns once a line is entered.
 */
#pragma once

#include "console/console.h"

namespace turfdash {

void show_closing_screen(Console& console);

}  // namespace turfdash
