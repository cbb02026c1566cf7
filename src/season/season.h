#pragma once

#include "game/game.h"

namespace turfdash {

// The whole season: three years of five races, the year-end results and the end of the game.
void run_season(Game& game);
void prepare_race(Game& game);
void shuffle_jockeys(GameState& state, Random& random);

}  // namespace turfdash
