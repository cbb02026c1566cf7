#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/game.h"
#include "show/sketch.h"

namespace turfdash {

// The dreadful song, played one national in fifteen while the horses run.
inline constexpr std::array<std::string_view, 4> NATIONAL_TUNE = {
    "MBO3CDD#E8E8D8C8E8E8D8C8F8F8D8C8F8F8D8CP16",
    "O3ED8C6DC8C6DC8CP32",
    "C8D8D#8E8E8D8C8E8E8D8C8F8F8D8C8F8F8D8CP16",
    "O3ED8C6D6C6F5E6D6C",
};

// The studio's ten sketches before the national, led by TAVIN CRANDEL.
extern const std::span<const SketchLine> NATIONAL_SKETCHES;

// "st ", "nd ", "rd " or "th ", by the last digit of the year as the game prints it.
std::string_view ordinal_suffix(int year);

void hold_national_meeting(Game& game);
// The start sequence of the national, run by the race after the card.
void start_national(Game& game);

}  // namespace turfdash
