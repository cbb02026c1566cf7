#pragma once

#include <string_view>

#include "game/game.h"

namespace turfdash {

// What the meetings share: the heading of the ordinary races and the trophy, and the purse of
// the trophy and the national.

// The banner, then "Year Number  1   Race Number  3" in OSK's colour, and the end of the line.
void show_meeting_heading(Game& game);
// Where the trophy and the national stand in every year.
inline constexpr int TROPHY_RACE_NUMBER = 3;
inline constexpr int NATIONAL_RACE_NUMBER = 5;

// The name of race `race_number` (1 to 5) of every year, as its meeting calls it.
std::string_view race_name_of(int race_number);
// A purse of four places: the first prize, then three fifths, two fifths and a fifth of it.
void set_four_place_purse(GameState& state, long first_prize);

}  // namespace turfdash
