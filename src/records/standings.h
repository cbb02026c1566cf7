/*
 * Declares two standings routines, each taking the game by mutable reference.
 */
#pragma once

#include "core/game.h"

namespace turfdash {

void show_year_end_standings(Game& game);
void show_standings(Game& game);

}  // namespace turfdash
