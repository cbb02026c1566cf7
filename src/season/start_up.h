#pragma once

#include <optional>

#include "game/game.h"
#include "records/record_lock.h"
#include "records/saved_game.h"
#include "season/save_points.h"

namespace turfdash {

// Everything from the start of the program to the last horse name: a fresh state, the record
// files, the clock-seeded chance, credits, title, rules and the players' setup.
void start_up(Game& game);
// The same, first offering the saved game the keeper holds: when the player carries it on, the
// game stands as at its save point and the credits and setup are skipped.
std::optional<SavePoint> start_up(Game& game, SavedGameKeeper& keeper);
// A whole game, from start-up (or a saved game carried on) to the end of the season, its records
// saved under `lock`.
void play_game(Game& game, SavedGameKeeper& keeper, RecordLock& lock);

void show_credits(Console& console);
void show_title_animation(Console& console);
void show_rules(Console& console);
void ask_player_count(Game& game);
void ask_player_names(Game& game);

}  // namespace turfdash
