#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/game.h"
#include "meetings/sketch.h"

namespace turfdash {

// The studio's ten sketches before the national, led by TAVIN CRANDEL.
extern const std::span<const SketchLine> NATIONAL_SKETCHES;

// "st ", "nd ", "rd " or "th ", by the last digit of the year as the game prints it.
std::string_view ordinal_suffix(int year);

// The national: the studio's build-up, BRODEN ASHMEAD's welcome, the entries, then the race.
void hold_national_meeting(Game& game);
// The meeting in its two parts, so that a game can be saved between them: up to the entries,
// and the race.
void take_national_entries(Game& game);
void run_national_race(Game& game);

}  // namespace turfdash
