#include "core/season.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void run_season(Game&) {}
void prepare_race(Game&) {}
void shuffle_jockeys(GameState&, Random&) {}
}  // namespace turfdash
