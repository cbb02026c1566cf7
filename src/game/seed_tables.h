#pragma once

#include <array>
#include <string_view>

namespace turfdash {

struct OwnerSeed {
    std::string_view name;
    int rating;
};

extern const std::array<std::string_view, 15> AGREEMENT_PHRASES;
extern const std::array<std::string_view, 40> JOCKEY_NAMES;
// Row r names horse r + 2: the table covers horses 3 to 40.
extern const std::array<std::string_view, 38> HORSE_NAMES;
// Row r goes to owner player_count + r.
extern const std::array<OwnerSeed, 19> OWNER_SEEDS;

}  // namespace turfdash
