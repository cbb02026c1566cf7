#include "race/race.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void run_race(Game&) {}
}  // namespace turfdash
