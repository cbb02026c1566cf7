#include "records/roll_of_honour.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void load_roll_of_honour(GameState&) {}
void add_champion(GameState&, int, double) {}
void save_roll_of_honour(GameState&) {}
void show_roll_of_honour(Game&) {}
}  // namespace turfdash
