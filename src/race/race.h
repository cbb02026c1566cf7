#pragma once

#include <array>

#include "core/game.h"

namespace turfdash {

// The runner slots that took first to fourth place, 0 while a place is free.
struct Placing {
    std::array<int, 4> slots{};
    int operator[](int place) const { return slots[static_cast<std::size_t>(place - 1)]; }
    int& operator[](int place) { return slots[static_cast<std::size_t>(place - 1)]; }
};

// Shows the card, runs the national's start for race 5, then cancels the race when the field is
// too small or animates it and settles the result.
void run_race(Game& game);

}  // namespace turfdash
