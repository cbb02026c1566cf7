#include "race/result.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void settle_race(Game&, const Placing&) {}
void apply_race_fitness(GameState&, Random&) {}
void recover_fitness(GameState&, Random&, int) {}
}  // namespace turfdash
