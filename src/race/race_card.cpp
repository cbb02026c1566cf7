#include "race/race_card.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void show_race_card(Game&) {}
}  // namespace turfdash
