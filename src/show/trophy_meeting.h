/*
 * Declares hold_trophy_meeting, which is handed the whole game by reference.
 */
#pragma once

#include "core/game.h"

namespace turfdash {

void hold_trophy_meeting(Game& game);

}  // namespace turfdash
