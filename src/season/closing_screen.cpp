/*
 * Prints the farewell on a cleared screen and waits for a line to be entered. The fixed texts are
 * held as arrays of lines, and each block is printed in one colour with a blank line after it, so
 * the length of every block decides the row on which the next one starts.
 */
#include "season/closing_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "game/game_state.h"

namespace turfdash {
namespace {

constexpr std::string_view MAKERS = "A Zenthrop Software production, with KELVARIN Software";

constexpr std::array<std::string_view, 4> MORE_GAMES = {
    "Interested in more games?",
    "-------------------------",
    "Latest versions of this game and others can be downloaded at",
    "https://turfdash.example/",
};

constexpr std::array<std::string_view, 3> CREDITS = {
    "Game design, programming and race commentary: Zenthrop Software",
    "Studio sketches written by the Zenthrop late-night writing team",
    "With thanks to every trainer who lost a fortune testing the horses",
};

// These seven lines fill rows 15 to 21, which puts the prompt on row 23; a line added to any block
// moves everything below it down.
constexpr std::array<std::string_view, 7> DISCLAIMER = {
    "Disclaimer",
    "----------",
    "This software is provided as it is, without warranty of any kind, express or",
    "implied, including any warranty of merchantability or of fitness for a",
    "particular purpose. In no event shall Zenthrop Software be liable for any",
    "damage, loss of profits or other loss arising from the use of this software",
    "or from being unable to use it.",
};

// The length is a template parameter so that blocks of three, four and seven lines can share this
// function.
template <std::size_t N>
void print_block(Console& console, int colour, const std::array<std::string_view, N>& lines) {
    console.set_colour(colour);
    for (std::string_view line : lines) console.print_line(line);
    console.end_line();
}

}  // namespace

void show_closing_screen(Console& console) {
    console.clear_screen();
    console.set_colour(LIGHT_GREY);
    console.print_spaces(15);
    console.print_text(GAME_TITLE);
    console.print_text(" v");
    // The blank in front parts the version from the "v", as in "TURFDASH v 2.02".
    console.print_text(std::string(" ") + GAME_VERSION + " ");
    console.end_line();
    console.print_spaces(12);
    console.print_line(MAKERS);
    console.end_line();

    console.set_colour(CYAN);
    console.print_text("Thanks for playing ");
    console.print_text(GAME_TITLE);
    console.print_line(" - I hope you enjoyed it.");
    console.end_line();

    print_block(console, GREEN, MORE_GAMES);
    print_block(console, CYAN, CREDITS);
    print_block(console, GREEN, DISCLAIMER);

    console.set_colour(CYAN);
    // What is typed is not used: an empty line ends the screen as well as a word does.
    console.read_line("Press [RETURN] to finish", false);
}

}  // namespace turfdash
