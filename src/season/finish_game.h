#pragma once

#include "console/console.h"
#include "game/game.h"
#include "records/record_lock.h"

namespace turfdash {

// The end of the game: final standings, winners, records and the closing screens.
void finish_game(Game& game);
// The same, with the lock that keeps other games out of the records while this one saves them.
void finish_game(Game& game, RecordLock& lock);

// The studio's two lines that open the end of the game, above the final standings.
void show_end_of_racing(Console& console);

}  // namespace turfdash
