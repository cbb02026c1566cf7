#include "meetings/sketch.h"

#include <algorithm>

#include "console/pauses.h"

namespace turfdash {
namespace {

constexpr double CLANG_FREQUENCY = 40;
constexpr int CLANG_TICKS = 1;

void print_value(Game& game, SketchValue value) {
    GameState& state = game.state;
    switch (value) {
        case SketchValue::none:
            break;
        case SketchValue::runner_count:
            game.console.print_number(state.runner_count);
            break;
        case SketchValue::first_runner_name:
            // Slot 1 keeps the horse of the last race that had runners: none early in a game.
            if (state.runners[1].horse != 0) game.console.print_text(state.runner_horse(1).name);
            break;
        case SketchValue::first_prize:
            game.console.print_number(static_cast<double>(state.first_prize));
            break;
    }
}

}  // namespace

void play_sketch(Game& game, std::span<const SketchLine> table, int number) {
    Console& console = game.console;
    // A line sets its colour only when it differs from the line before, so a line after a
    // "Timing Error" stays in that message's red unless it has a colour of its own.
    const SketchLine* previous = nullptr;
    for (const SketchLine& line : table) {
        if (line.sketch != number) continue;
        if (previous == nullptr || line.colour != previous->colour) console.set_colour(line.colour);
        previous = &line;
        console.print_text(line.text);
        print_value(game, line.value);
        console.print_text(line.text_after);
        if (line.ends_line) console.end_line();
        switch (line.then) {
            case SketchThen::nothing:
                break;
            case SketchThen::line_pause:
                line_pause(console);
                break;
            case SketchThen::line_and_beat_pause:
                line_pause(console);
                beat_pause(console);
                break;
            case SketchThen::clang:
                console.play_tone(CLANG_FREQUENCY, CLANG_TICKS);
                line_pause(console);
                break;
        }
    }
}

int sketch_count(std::span<const SketchLine> table) {
    int count = 0;
    for (const SketchLine& line : table) count = std::max(count, line.sketch);
    return count;
}

}  // namespace turfdash
