#include "records/hall_of_fame.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void load_hall_of_fame(GameState&) {}
void enter_hall_of_fame(GameState&, const std::string&, double, double) {}
void save_hall_of_fame(GameState&) {}
void show_hall_of_fame(Game&) {}
}  // namespace turfdash
