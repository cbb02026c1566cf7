#include "core/entries.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void take_entries(Game&, RaceKind) {}
void ask_stable_boy(Game&, int) {}
void decide_ordinary_entry(GameState&, int) {}
void decide_trophy_entry(GameState&, int) {}
void decide_national_entry(GameState&, int) {}
void enter_horse(GameState&, int) {}
}  // namespace turfdash
