#pragma once

#include "core/game.h"

namespace turfdash {

void load_roll_of_honour(GameState& state);
void add_champion(GameState& state, int owner, double year);
void save_roll_of_honour(GameState& state);
void show_roll_of_honour(Game& game);

}  // namespace turfdash
