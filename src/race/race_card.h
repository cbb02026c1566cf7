/*
 * Shows the runners, jockeys and owners, then waits for space.
 */
#pragma once

#include "game/game.h"

namespace turfdash {

void show_race_card(Game& game);

}  // namespace turfdash
