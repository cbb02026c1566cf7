#pragma once

#include <string>

#include "core/game.h"

namespace turfdash {

void load_hall_of_fame(GameState& state);
void enter_hall_of_fame(GameState& state, const std::string& name, double prize, double year);
void save_hall_of_fame(GameState& state);
void show_hall_of_fame(Game& game);

}  // namespace turfdash
