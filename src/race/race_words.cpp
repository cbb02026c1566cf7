/*
 * Builds the race caller's sentences from the game state and returns them as strings, without
 * showing or telling them itself. Runners are ranked by leading_slots, and after_step names the
 * first few when the leader has passed a new quarter mark. The last quarter told is all that is
 * remembered between calls, so each race needs a fresh object, with after_step called as the
 * runners advance. An empty string means there is nothing to say.
 */
#include "race/race_words.h"

#include <utility>

namespace turfdash {
namespace {

constexpr char CALLER[] = "BRODEN ASHMEAD: ";
constexpr int QUARTERS = 4;
constexpr int LEADERS_TOLD = 3;

// clang-format off
constexpr const char* QUARTER_WORDS[] = {
    "A quarter of the way, and it's ",
    "Halfway, and it's ",
    "Three quarters gone, and it's ",
};
constexpr const char* PLACE_WORDS[] = {"first ", "second ", "third ", "fourth "};
// clang-format on

int runners_in(const GameState& state) {
    int count = 0;
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        if (state.runners[slot].state == RUNNER_IN) ++count;
    }
    return count;
}

// The column the leader must reach for `quarter` of the distance to be run, rounded up.
int quarter_column(const GameState& state, int quarter) {
    // Adding QUARTERS - 1 before dividing rounds up: a distance of 30 gives (30 + 3) / 4 = 8
    // columns for the first quarter, not 7.
    const int distance = state.finish_column - START_COLUMN;
    return START_COLUMN + (distance * quarter + QUARTERS - 1) / QUARTERS;
}

}  // namespace

std::vector<int> leading_slots(const GameState& state, int count) {
    std::vector<int> slots;
    // One more than asked for, since a new slot goes in before the last is dropped.
    slots.reserve(static_cast<std::size_t>(count) + 1);
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        if (state.runners[slot].state != RUNNER_IN) continue;
        // After every runner as far on or further: one level with it stays ahead, in slot order.
        slots.push_back(slot);
        for (std::size_t at = slots.size() - 1;
             at > 0 && state.runners[slots[at - 1]].column < state.runners[slot].column; --at)
            std::swap(slots[at - 1], slots[at]);
        if (slots.size() > static_cast<std::size_t>(count)) slots.pop_back();
    }
    return slots;
}

std::string RaceWords::start(const GameState& state) {
    const int field = runners_in(state);
    return std::string(CALLER) + "They're off! " + std::to_string(field) +
           (field == 1 ? " runner." : " runners.");
}

std::string RaceWords::after_step(const GameState& state) {
    const std::vector<int> leaders = leading_slots(state, LEADERS_TOLD);
    if (leaders.empty()) return "";
    const int leader_column = state.runners[leaders.front()].column;
    // Several marks passed in one step take this straight to the furthest, and those skipped are
    // not told later. It stops at 3, the last of QUARTER_WORDS.
    int quarter = quarters_told_;
    while (quarter + 1 < QUARTERS && leader_column >= quarter_column(state, quarter + 1)) ++quarter;
    if (quarter == quarters_told_) return "";
    quarters_told_ = quarter;

    std::string words = std::string(CALLER) + QUARTER_WORDS[quarter - 1];
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        if (i > 0) words += ", then ";
        words += state.runner_horse(leaders[i]).name;
    }
    return words + "!";
}

std::string RaceWords::finish(const GameState& state, const Placing& placing) {
    std::string words = std::string(CALLER) + "Past the post: ";
    const int last_place = deciding_place(state.race_grade);
    bool anyone = false;
    // Stops at the first place not taken.
    for (int place = 1; place <= last_place && placing[place] != 0; ++place) {
        if (anyone) words += ", ";
        words += PLACE_WORDS[place - 1] + state.runner_horse(placing[place]).name;
        anyone = true;
    }
    if (!anyone) return std::string(CALLER) + "It's all over, and not one of them finished!";
    return words + ".";
}

}  // namespace turfdash
