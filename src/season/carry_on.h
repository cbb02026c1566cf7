#pragma once

#include <optional>
#include <string>

#include "game/game.h"
#include "records/saved_game.h"
#include "season/save_points.h"

namespace turfdash {

inline constexpr const char* CARRY_ON_PROMPT =
    "Carry on: Just press [ENTER]. New game: Type N and press [ENTER]:";
inline constexpr const char* RESULTS_PROMPT =
    "Save them: Just press [ENTER]. Drop them: Type N and press [ENTER]:";

// OSK's words for where a saved game stopped, such as "at the 2.30 Newmarket of year 2".
std::string save_point_words(const SavePoint& point);

// Offers the folder's saved game, if the keeper holds one. Carrying on puts the game as it was at
// its save point into `game` (the record tables stay as read) and gives the point to go on from;
// a new game removes the saved one. A game saved with its results not all in the records offers
// to save them (carrying it on) or to drop them; one whose results are all in is removed, and a
// new game starts. A saved game that cannot be carried on is moved aside, and a new game starts.
// What the player should know first (another game playing here, a saved game set aside) is told
// on a screen of its own.
std::optional<SavePoint> offer_saved_game(Game& game, SavedGameKeeper& keeper);

}  // namespace turfdash
