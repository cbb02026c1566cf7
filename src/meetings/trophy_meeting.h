#pragma once

#include <span>

#include "game/game.h"
#include "meetings/sketch.h"

namespace turfdash {

// The studio's fourteen sketches before the trophy, led by OSK.
extern const std::span<const SketchLine> TROPHY_SKETCHES;

// Race 3 of the year: entries, a sketch, the four-place purse and the race.
void hold_trophy_meeting(Game& game);
// The meeting in its two parts, so that a game can be saved between them: up to the entries,
// and from the sketch on.
void take_trophy_entries(Game& game);
void run_trophy_race(Game& game);

}  // namespace turfdash
