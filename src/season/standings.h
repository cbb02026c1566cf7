#pragma once

#include "game/game.h"

namespace turfdash {

// The captions between years, then the standings.
void show_year_end_standings(Game& game);
// Sorts the owners by money into `standings_order` (ties keep their previous order), reveals
// the top ten from tenth place up and names the best jockeys and horses.
void show_standings(Game& game);

}  // namespace turfdash
