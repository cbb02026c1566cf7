#pragma once

#include <array>

#include "game/game.h"

namespace turfdash {

// The runner slots that took first to fourth place, 0 while a place is free.
struct Placing {
    std::array<int, 4> slots{};
    int operator[](int place) const { return slots[static_cast<std::size_t>(place - 1)]; }
    int& operator[](int place) { return slots[static_cast<std::size_t>(place - 1)]; }
    bool operator==(const Placing&) const = default;
};

inline constexpr int PLACES = 4;
// The column every runner starts the race from.
inline constexpr int START_COLUMN = 2;

// The place whose filling ends the race, and the last place announced and paid: third in an
// ordinary race (grade 0), fourth in the trophy and the national.
constexpr int deciding_place(int race_grade) { return race_grade > 0 ? 4 : 3; }

// A runner on the finish column takes the first place still free, unless it holds one already;
// once all four are taken later finishers get nothing. Runners are placed in slot order within
// a step, so a dead heat goes to the lower slot.
void place_finisher(Placing& placing, int slot);

// A runner can still reach the finish while it is in the race, has not finished and is fit
// enough ever to beat the draw (fitness above 1).
bool can_still_finish(const GameState& state, int slot);

// The race is over when its deciding place is filled, or when no runner is left that could still
// finish: then it ends with the places it has, and only those are announced and paid.
bool race_is_over(const GameState& state, const Placing& placing);

// One step of the race: every runner draws, may advance one column, is redrawn and placed.
void run_race_step(Game& game, Placing& placing);

// Shows the card, runs the national's start for race 5, then cancels the race when the field is
// too small or animates it and settles the result.
void run_race(Game& game);

}  // namespace turfdash
