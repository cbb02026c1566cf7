#pragma once

#include <optional>
#include <string>

#include "game/game.h"
#include "records/saved_game.h"
#include "season/save_points.h"

namespace turfdash {

inline constexpr const char* CARRY_ON_PROMPT =
    "Carry on: Just press [ENTER]. New game: Type N and press [ENTER]:";

// OSK's words for where a saved game stopped, such as "at the 2.30 Newmarket of year 2".
std::string save_point_words(const SavePoint& point);

// Offers the folder's saved game, if the keeper holds one. Carrying on puts the game as it was at
// its save point into `game` (the record tables stay as read) and gives the point to go on from;
// a new game removes the saved one. A saved game that cannot be carried on is moved aside, with
// one line for the player, and a new game starts.
std::optional<SavePoint> offer_saved_game(Game& game, SavedGameKeeper& keeper);

}  // namespace turfdash
