#pragma once

#include <span>

#include "game/game.h"
#include "meetings/sketch.h"

namespace turfdash {

// The twenty-five sketches of the ordinary meetings, led by OSK.
extern const std::span<const SketchLine> ORDINARY_SKETCHES;

// Races 1, 2 and 4: heading, entries, one of OSK's sketches, the prizes and the race.
void hold_ordinary_meeting(Game& game);
// The meeting in its two parts, so that a game can be saved between them: up to the entries,
// and from the sketch on.
void take_ordinary_entries(Game& game);
void run_ordinary_race(Game& game);

}  // namespace turfdash
