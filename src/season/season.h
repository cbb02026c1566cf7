#pragma once

#include <optional>

#include "game/game.h"
#include "records/record_folder.h"
#include "records/saved_game.h"
#include "season/save_points.h"

namespace turfdash {

// The whole season: three years of five races, the year-end results and the end of the game, with
// its records saved in `folder` and save points kept by `keeper`. A game carried on begins at the
// save point it was carried on from.
void run_season(Game& game, RecordFolder& folder, SavedGameKeeper& keeper,
                std::optional<SavePoint> carried_on_from = std::nullopt);
void prepare_race(Game& game);
void shuffle_jockeys(GameState& state, Random& random);

}  // namespace turfdash
