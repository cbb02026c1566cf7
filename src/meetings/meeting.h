#pragma once

#include <string_view>

#include "game/game.h"
#include "game/schedule.h"

namespace turfdash {

// What the meetings share: the heading of the ordinary races and the trophy, and the purse of
// the trophy and the national.

// The banner, then "Year Number  1   Race Number  3" in OSK's colour, and the end of the line.
void show_meeting_heading(Game& game);
// The name of race `race_number` (1 to 5) of every year, as its meeting calls it.
std::string_view race_name_of(int race_number);
// A purse of four places: the first prize, then three fifths, two fifths and a fifth of it.
void set_four_place_purse(GameState& state, long first_prize);

}  // namespace turfdash
