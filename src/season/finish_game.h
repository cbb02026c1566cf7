#pragma once

#include "console/console.h"
#include "game/game.h"
#include "season/save_points.h"

namespace turfdash {

// The end of the game: final standings, winners, records and the closing screens. The saved
// game the keeper keeps is removed once the records are saved.
void finish_game(Game& game);
void finish_game(Game& game, SavedGameKeeper& keeper);

// The studio's two lines that open the end of the game, above the final standings.
void show_end_of_racing(Console& console);

}  // namespace turfdash
