#pragma once

#include <optional>

#include "game/game.h"
#include "records/record_folder.h"
#include "records/saved_game.h"
#include "season/save_points.h"

namespace turfdash {

// Everything from the start of the program to the last horse name: a fresh state, the record
// files of `folder`, the clock-seeded chance, the offer of the saved game the keeper holds, then
// credits, title, rules and the players' setup. When the player carries the saved game on, the
// game stands as at its save point, which is returned, and the credits and setup are skipped.
std::optional<SavePoint> start_up(Game& game, const RecordFolder& folder, SavedGameKeeper& keeper);
// A whole game, from start-up (or a saved game carried on) to the end of the season, with its
// records and its saved game in `folder`.
void play_game(Game& game, RecordFolder& folder);

void show_credits(Console& console);
void show_title_animation(Console& console);
void show_rules(Console& console);
void ask_player_count(Game& game);
void ask_player_names(Game& game);

}  // namespace turfdash
