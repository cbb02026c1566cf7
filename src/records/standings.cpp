#include "records/standings.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void show_year_end_standings(Game&) {}
void show_standings(Game&) {}
}  // namespace turfdash
