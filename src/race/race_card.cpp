/*
 * Clears the screen, lists the current field with horse, jockey and owner in three columns, and
 * waits for the space bar. It reads the game state without changing it, and places the parts of a
 * line by row and column, so the order of printing decides what covers what.
 */
#include "race/race_card.h"

#include "console/colours.h"
#include "console/pauses.h"
#include "game/speakers.h"

namespace turfdash {
namespace {

constexpr int FIRST_RUNNER_ROW = 3;
constexpr int JOCKEY_COLUMN = 30;
constexpr int OWNER_COLUMN = 50;

// Each field is placed at its own column, so a long name is cut short by the next field.
void print_field(Console& console, int row, int column, int colour, std::string_view text) {
    console.move_cursor(row, column);
    console.set_colour(colour);
    console.print_text(text);
    console.print_text(" ");
}

}  // namespace

void show_race_card(Game& game) {
    Console& console = game.console;
    const GameState& state = game.state;

    console.clear_screen();
    console.set_colour(OSK);
    console.print_text("OSK: The ");
    // The number prints with a blank on either side, so together with the blanks in the text two
    // show around it.
    console.print_number(state.runner_count);
    console.print_text(" runners, jockies and owners in the ");
    console.print_text(state.race_name);
    console.print_text(":");
    console.end_line();
    console.end_line();

    for (int slot = 1; slot <= state.runner_count; ++slot) {
        const Horse& horse = state.runner_horse(slot);
        // Slot 1 stands on row 3, slot 10 on row 12.
        const int row = slot + FIRST_RUNNER_ROW - 1;
        console.move_cursor(row, 1);
        console.set_colour(LIGHT_GREY);
        console.print_number(slot);
        console.print_text(".");
        console.print_text(horse.name);
        console.print_text(" ");
        print_field(console, row, JOCKEY_COLUMN, 12, state.jockeys[horse.jockey].name);
        print_field(console, row, OWNER_COLUMN, 9, state.owners[horse.owner].name);
    }
    press_space(console);
}

}  // namespace turfdash
