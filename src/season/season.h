#pragma once

#include <optional>

#include "game/game.h"
#include "records/record_lock.h"
#include "records/saved_game.h"
#include "season/save_points.h"

namespace turfdash {

// The whole season: three years of five races, the year-end results and the end of the game.
void run_season(Game& game);
// The same, with the lock that keeps other games out of the records while this one saves them.
void run_season(Game& game, RecordLock& lock);
// The same with save points kept by `keeper`; a game carried on begins at the save point it was
// carried on from.
void run_season(Game& game, SavedGameKeeper& keeper, std::optional<SavePoint> carried_on_from,
                RecordLock& lock);
void prepare_race(Game& game);
void shuffle_jockeys(GameState& state, Random& random);

}  // namespace turfdash
