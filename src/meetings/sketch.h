#pragma once

#include <span>
#include <string_view>

#include "game/game.h"

namespace turfdash {

// A value from the game printed inside a sketch line, between its two texts.
enum class SketchValue { none, runner_count, first_runner_name, first_prize };

// What happens after a sketch line.
enum class SketchThen { nothing, line_pause, line_and_beat_pause, clang };

// One line of a studio sketch. Sketch tables list their lines in order, each tagged with the
// number of the sketch it belongs to, just as the script is written.
struct SketchLine {
    int sketch;
    int colour;
    std::string_view text;
    SketchValue value = SketchValue::none;
    std::string_view text_after{};
    bool ends_line = true;
    SketchThen then = SketchThen::nothing;
};

// Plays every line of sketch `number` from `table`, in order.
void play_sketch(Game& game, std::span<const SketchLine> table, int number);
// The number of distinct sketches in a table (they are numbered 1 to this).
int sketch_count(std::span<const SketchLine> table);

}  // namespace turfdash
