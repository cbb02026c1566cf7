#include "core/season.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void finish_game(Game&) {}
}  // namespace turfdash
