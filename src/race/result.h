/*
 * Reads out and pays a race's placings, and adjusts the racing horses' fitness.
 */
#pragma once

#include "game/game.h"
#include "race/race.h"

namespace turfdash {

void settle_race(Game& game, const Placing& placing);
void apply_race_fitness(GameState& state, Random& random);
void recover_fitness(GameState& state, Random& random, int bonus);

}  // namespace turfdash
