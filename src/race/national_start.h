#pragma once

#include <array>
#include <string_view>

#include "game/game.h"

namespace turfdash {

// The dreadful song, played one national in fifteen while the horses run.
inline constexpr std::array<std::string_view, 4> NATIONAL_TUNE = {
    "MBO3CDD#E8E8D8C8E8E8D8C8F8F8D8C8F8F8D8CP16",
    "O3ED8C6DC8C6DC8CP32",
    "C8D8D#8E8E8D8C8E8E8D8C8F8F8D8C8F8F8D8CP16",
    "O3ED8C6D6C6F5E6D6C",
};

// The start sequence of the national, run by the race after the card: false starts with their
// first-fence incidents until a good one, then the starter's closing lines.
void start_national(Game& game);

}  // namespace turfdash
