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

void hold_national_meeting(Game& game);

}  // namespace turfdash
