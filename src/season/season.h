#pragma once

#include "game/game.h"
#include "records/record_lock.h"

namespace turfdash {

// The whole season: three years of five races, the year-end results and the end of the game.
void run_season(Game& game);
// The same, with the lock that keeps other games out of the records while this one saves them.
void run_season(Game& game, RecordLock& lock);
void prepare_race(Game& game);
void shuffle_jockeys(GameState& state, Random& random);

}  // namespace turfdash
