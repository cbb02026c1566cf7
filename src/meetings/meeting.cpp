#include "meetings/meeting.h"

#include <array>
#include <cstddef>

#include "game/banner.h"
#include "game/speakers.h"

namespace turfdash {
namespace {

// The five races of a year, in the order they are run: the ordinary races 1, 2 and 4, the trophy
// and the national.
constexpr std::array<std::string_view, RACES_PER_YEAR> RACE_NAMES = {
    "3.00 Ascot", "2.30 Newmarket", "Zenthrop World Trophy", "3.30 Taunton", "Grand National",
};

}  // namespace

std::string_view race_name_of(int race_number) {
    return RACE_NAMES.at(static_cast<std::size_t>(race_number - 1));
}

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
