#pragma once

#include "console/console.h"
#include "game/game.h"
#include "records/record_folder.h"
#include "season/save_points.h"

namespace turfdash {

// The end of the game: final standings, winners, the records saved in `folder` (then the keeper's
// saved game removed) and the closing screens.
void finish_game(Game& game, RecordFolder& folder, SavedGameKeeper& keeper);

// The studio's two lines that open the end of the game, above the final standings.
void show_end_of_racing(Console& console);

}  // namespace turfdash
