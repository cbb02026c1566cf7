#pragma once

#include "game/game.h"

namespace turfdash {

// A false start at the national: all horses back, or one runner still in the race jumps the
// first fence and is out. When no runner is left in to pick, all horses are called back.
void first_fence_incident(Game& game);

}  // namespace turfdash
