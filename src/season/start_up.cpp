/*
 * Brings a game from nothing to the point where the season can run. play_game builds the keeper of
 * the saved game, lets start_up prepare everything, and hands the resulting save point, or none,
 * to run_season. The screens and questions of start_up run in a fixed order and share the one
 * GameState inside Game: the player count is stored first, because the naming loop reads it back.
 * Carrying on a saved game returns before any of those screens appear.
 */
#include "season/start_up.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/colours.h"
#include "console/pauses.h"
#include "game/banner.h"
#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"
#include "season/carry_on.h"
#include "season/season.h"

namespace turfdash {
namespace {

constexpr std::array<std::string_view, 7> RULES = {
    "   Each player (including computer players) has 2 horses.",
    "   There are 5 races a year for 3 years.",
    "   Each race you must choose whether to enter your horses. Entering them",
    "   might win you money but resting them restores their fitness.",
    "   The fitter a horse is the faster he runs in races so choosing race or",
    "   rest is a crucial decision: save horses for the big race or enter ",
    "   them and try to scoop more prizes - you decide!!",
};

constexpr char HORSE_GLYPH[] = "\xD6";

// Paints sixteen stars, the name and sixteen more stars over columns 3 to 48 of row 4. Because the
// cursor is placed first, each call covers the one before, and swapping the two colours makes the
// stars flash.
void print_star_line(Console& console, int first_colour, int second_colour) {
    console.move_cursor(4, 3);
    for (int half = 0; half < 2; ++half) {
        for (int pair = 0; pair < 8; ++pair) {
            console.set_colour(first_colour);
            console.print_text("*");
            console.set_colour(second_colour);
            console.print_text("*");
        }
        if (half == 0) {
            console.set_colour(LIGHT_RED);
            console.print_text("   TURFDASH   ");
        }
    }
}

// A whole number from 1 to 10: a fraction such as 2.5 is turned away like any other bad answer.
bool is_valid_player_count(double answer) {
    // NaN fails the first comparison, so whatever passes is a whole number in range and converts
    // to int exactly.
    return answer >= 1 && answer <= MAX_PLAYERS && answer == std::floor(answer);
}

// The bits of the clock reading, as the seed of the game's chance.
std::uint32_t clock_seed(float clock_seconds) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof clock_seconds);
    // Copying the bytes keeps the fraction of the reading in the seed; converting the value to an
    // integer would give every start within the same second the same seed.
    std::memcpy(&bits, &clock_seconds, sizeof bits);
    return bits;
}

}  // namespace

void show_credits(Console& console) {
    console.set_colour(DARK_GREY);
    console.print_text("   ZENTHROP SOFTWARE PRESENTS:");
    beat_pause(console);
    console.print_line(" (in association with KELVARIN Software)");
    line_pause(console);
}

void show_title_animation(Console& console) {
    for (int flash = 0; flash < 3; ++flash) {
        print_star_line(console, YELLOW, LIGHT_BLUE);
        title_pause(console);
        print_star_line(console, LIGHT_BLUE, YELLOW);
        title_pause(console);
    }
    // The horse keeps the yellow left by the last star line. Each step draws it one column further
    // on and then blanks the column behind, so a single horse is left standing at column 34.
    for (int column = 2; column <= 34; ++column) {
        console.move_cursor(6, column);
        console.print_line(HORSE_GLYPH);
        console.move_cursor(6, column - 1);
        console.print_line(" ");
        tick_pause(console);
    }
    console.set_colour(LIGHT_BLUE);
    console.end_line();
    line_pause(console);
}

void show_rules(Console& console) {
    show_banner(console);
    console.end_line();
    console.set_colour(LIGHT_GREY);
    console.print_line("Your aim:");
    console.set_colour(BROWN);
    console.print_line("To be the trainer with the most money after three years of horse racing.");
    console.end_line();
    console.set_colour(LIGHT_GREY);
    console.print_line("The rules");
    console.set_colour(BROWN);
    for (std::string_view rule : RULES) console.print_line(rule);
    console.end_line();
    press_return(console);
}

void ask_player_count(Game& game) {
    // Zero is not a valid count, so the question is asked at least once.
    double answer = 0;
    while (!is_valid_player_count(answer)) {
        answer = game.console.read_number("How Many Players (1-10):", false);
    }
    game.state.player_count = static_cast<int>(answer);
}

void ask_player_names(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    for (int k = 1; k <= state.player_count; ++k) {
        console.set_colour(LIGHT_RED);
        console.end_line();
        console.print_text("Player ");
        console.print_number(k);
        console.print_text(" of ");
        console.print_number(state.player_count);
        console.end_line();
        console.end_line();
        state.owners[k].name = console.read_line("Enter your own name:", false);
        // Horses are numbered from 1 in pairs, so player 2 names horses 3 and 4. An empty answer
        // is kept as the name.
        state.horses[2 * k - 1].name = console.read_line("Enter your first horse's name:", false);
        state.horses[2 * k].name = console.read_line("Enter your second horse's name:", false);
        console.end_line();
    }
}

std::optional<SavePoint> start_up(Game& game, const RecordFolder& folder, SavedGameKeeper& keeper) {
    // The fresh state must come before the two loads, which fill parts of it. All of this, and the
    // seeding, precedes the offer of the saved game, so none of it can overwrite what carrying on
    // puts in place.
    game.state = new_game_state();
    load_hall_of_fame(game.state, folder);
    load_roll_of_honour(game.state, folder);
    game.random.reseed(clock_seed(game.console.clock_seconds()));

    Console& console = game.console;
    console.reset_screen();
    if (const std::optional<SavePoint> carried_on = offer_saved_game(game, keeper)) {
        return carried_on;
    }
    show_credits(console);
    show_title_animation(console);
    show_rules(console);
    show_banner(console);
    console.set_colour(LIGHT_GREEN);
    console.end_line();

    ask_player_count(game);
    // The typed names are stored after this call, so they stand whatever it has written to the
    // same owners.
    seed_computer_owners(game.state);
    ask_player_names(game);
    assign_horse_owners(game.state);
    console.set_colour(LIGHT_GREEN);
    console.end_line();
    return std::nullopt;
}

void play_game(Game& game, RecordFolder& folder) {
    SavedGameKeeper keeper(folder);
    const std::optional<SavePoint> carried_on = start_up(game, folder, keeper);
    run_season(game, folder, keeper, carried_on);
}

}  // namespace turfdash
