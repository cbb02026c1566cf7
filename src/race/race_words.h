#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "race/race.h"

namespace turfdash {

// The race told in words for a player who listens rather than looks: the field at the start,
// the leading three at each quarter of the distance (as the leader's column measures it) and
// the placed horses at the finish, said by the studio's race caller. The words are read from
// the race as it stands; making them draws nothing and draws no lots, so the race runs and
// looks the same with or without a listener.
class RaceWords {
public:
    // When the horses are on the track at the start: how many are running.
    static std::string start(const GameState& state);
    // After each step: the leaders once the leader has reached a quarter not told yet, else "".
    std::string after_step(const GameState& state);
    // When the race is over: the horses placed, in order, up to the deciding place.
    static std::string finish(const GameState& state, const Placing& placing);

private:
    int quarters_told_ = 0;
};

// The slots of the runners still in the race, furthest on first; runners level in a column go
// in slot order, as the race places a dead heat. At most `count` of them.
std::vector<int> leading_slots(const GameState& state, int count);

}  // namespace turfdash
