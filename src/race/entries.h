#pragma once

#include <array>
#include <string_view>

#include "game/game.h"
#include "game/schedule.h"

namespace turfdash {

// Computer owners who hold their second horse back in ordinary races until it is nearly fresh.
inline constexpr std::array<std::string_view, 2> SPECIAL_OWNERS = {"The Foxy Gentleman",
                                                                   "Sir Bartram Quayle"};

// Enters or rests horses 1 to 20 for the coming race and builds the runner list.
void take_entries(Game& game, RaceKind kind);
void ask_stable_boy(Game& game, int horse);
void decide_ordinary_entry(GameState& state, int horse);
void decide_trophy_entry(GameState& state, int horse);
void decide_national_entry(GameState& state, int horse);
void enter_horse(GameState& state, int horse);

}  // namespace turfdash
