#pragma once

#include "game/game.h"

namespace turfdash {

// What the meetings share: the heading of the ordinary races and the trophy, and the purse of
// the trophy and the national.

// The banner, then "Year Number  1   Race Number  3" in OSK's colour, and the end of the line.
void show_meeting_heading(Game& game);
// A purse of four places: the first prize, then three fifths, two fifths and a fifth of it.
void set_four_place_purse(GameState& state, long first_prize);

}  // namespace turfdash
