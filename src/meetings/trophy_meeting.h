#pragma once

#include <span>

#include "game/game.h"
#include "meetings/sketch.h"

namespace turfdash {

// The studio's fourteen sketches before the trophy, led by OSK.
extern const std::span<const SketchLine> TROPHY_SKETCHES;

// Race 3 of the year: entries, a sketch, the four-place purse and the race.
void hold_trophy_meeting(Game& game);

}  // namespace turfdash
