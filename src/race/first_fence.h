#pragma once

#include "core/game.h"

namespace turfdash {

// A false start at the national: all horses back, or one runner out of the race.
void first_fence_incident(Game& game);

}  // namespace turfdash
