#pragma once

#include "core/game.h"

namespace turfdash {

void show_race_card(Game& game);

}  // namespace turfdash
