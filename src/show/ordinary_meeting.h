/*
 * Declares hold_ordinary_meeting, which is handed the whole game by reference.
 */
#pragma once

#include "core/game.h"

namespace turfdash {

void hold_ordinary_meeting(Game& game);

}  // namespace turfdash
