// What the race benchmarks share: the field they race and the measure of what one step changes.
#pragma once

#include <string>

#include "console/cp437.h"
#include "console/screen.h"
#include "game/game_state.h"
#include "race/entries.h"
#include "terminal/palette.h"

namespace turfdash {

// A full field of twenty at full fitness in an ordinary race, with two players.
inline GameState full_field_race() {
    GameState state = new_game_state();
    state.player_count = 2;
    seed_computer_owners(state);
    assign_horse_owners(state);
    state.race_number = 1;
    state.finish_column = 30;
    state.race_name = "3.00 Ascot";
    for (int h = 1; h <= RACING_HORSES; ++h) enter_horse(state, h);
    return state;
}

struct ScreenChanges {
    long cells = 0;
    long runs = 0;  // runs of neighbouring changed cells in a row
    long least_bytes = 0;
};

// The least a terminal is sent to change to the game's `colour`: ESC [ 3x m or ESC [ 9x m (five
// bytes) in the terminal's own colours, ESC [ 38;5;n m for the VGA colours by xterm entry.
inline long colour_change_bytes(Palette palette, int colour) {
    if (palette != Palette::vga_indexed) return 5;
    return 8 + static_cast<long>(std::to_string(nearest_xterm_colour(VGA_COLOURS[colour])).size());
}

// The cells that differ between two screens, and the least a terminal must be sent to turn
// `before` into `now`: for each run, one cursor move (ESC [ row ; column H), a colour change
// where the run's colour differs from the colour sent last, and the UTF-8 bytes of each cell.
inline ScreenChanges changes_between(const Screen& before, const Screen& now,
                                     Palette palette = Palette::sixteen) {
    const auto digits = [](int n) { return n >= 10 ? 2 : 1; };
    ScreenChanges changes;
    int colour = -1;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        bool in_run = false;
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
            const Cell& cell = now.at(r, c);
            if (cell == before.at(r, c)) {
                in_run = false;
                continue;
            }
            ++changes.cells;
            if (!in_run) {
                ++changes.runs;
                changes.least_bytes += 4 + digits(r) + digits(c);
            }
            in_run = true;
            if (cell.colour != colour)
                changes.least_bytes += colour_change_bytes(palette, cell.colour);
            colour = cell.colour;
            changes.least_bytes += static_cast<long>(cp437_glyph(cell.glyph).size());
        }
    }
    return changes;
}

}  // namespace turfdash
