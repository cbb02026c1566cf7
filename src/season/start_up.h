#pragma once

#include "game/game.h"

namespace turfdash {

// Everything from the start of the program to the last horse name: a fresh state, the record
// files, the clock-seeded chance, credits, title, rules and the players' setup.
void start_up(Game& game);

void show_credits(Console& console);
void show_title_animation(Console& console);
void show_rules(Console& console);
void ask_player_count(Game& game);
void ask_player_names(Game& game);

}  // namespace turfdash
