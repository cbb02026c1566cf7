#pragma once

namespace turfdash {

// The clock of the game advances in ticks of 1/18.2065 s and starts again at midnight.
inline constexpr double TICKS_PER_SECOND = 18.2065;
inline constexpr long TICKS_PER_DAY = 1573040;

// The game's clock as the services that keep time on it see it: the tick of the day, and a wait
// for the next one (which shows the screen and keeps the keys typed meanwhile).
class GameClock {
public:
    // The current clock tick, 0 at midnight.
    virtual long tick_of_day() = 0;
    virtual void wait_next_tick() = 0;

protected:
    ~GameClock() = default;
};

}  // namespace turfdash
