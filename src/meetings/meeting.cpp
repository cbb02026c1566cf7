#include "meetings/meeting.h"

#include "game/banner.h"
#include "game/speakers.h"

namespace turfdash {

void show_meeting_heading(Game& game) {
    Console& console = game.console;
    show_banner(console);
    console.set_colour(OSK);
    console.print_text("Year Number ");
    console.print_number(game.state.year);
    console.print_text("  Race Number ");
    console.print_number(game.state.race_number);
    console.end_line();
}

void set_four_place_purse(GameState& state, long first_prize) {
    state.first_prize = first_prize;
    state.second_prize = first_prize * 3 / 5;
    state.third_prize = first_prize * 2 / 5;
    state.fourth_prize = first_prize / 5;
}

}  // namespace turfdash
