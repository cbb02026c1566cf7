/*
 * Stages the national in two steps that share the GameState inside Game. The first sets the purse
 * and the race name, plays one sketch drawn at random from the table, welcomes the players and
 * takes the entries; the second sets purse and name again and runs the race. The purse comes
 * before the sketch because one line of the table prints the first prize.
 */
#include "meetings/national_meeting.h"

#include "console/colours.h"
#include "console/number_format.h"
#include "console/pauses.h"
#include "game/banner.h"
#include "game/speakers.h"
#include "meetings/meeting.h"
#include "race/entries.h"
#include "race/race.h"

namespace turfdash {
namespace {

// clang-format off
constexpr SketchLine NATIONAL_SKETCH_LINES[] = {
    {.sketch = 1, .colour = TAVIN, .text = "Gosh look! It's Broden Ashmead!"},
    {.sketch = 1, .colour = BRODEN, .text = "BRODEN ASHMEAD: Afternoon one and all!"},
    {.sketch = 2, .colour = TAVIN, .text = "Welcome to Aintree.", .then = SketchThen::line_pause},
    {.sketch = 2, .colour = TAVIN, .text = "Hey who's that squirt running onto the track?!",
                                           .then = SketchThen::line_pause},
    {.sketch = 2, .colour = OSK, .text = "OSK: Why that's Broden Ashmead the starter!"},
    {.sketch = 3, .colour = TAVIN, .text = "There's \x9C",
                                           .value = SketchValue::first_prize,
                                           .text_after = " riding on this race.",
                                           .then = SketchThen::line_pause},
    {.sketch = 3, .colour = OSK, .text = "OSK: Actually the jockeys are."},
    {.sketch = 4, .colour = TAVIN, .text = "The atmosphere is tense-the race will soon start.",
                                           .then = SketchThen::line_pause},
    {.sketch = 4, .colour = OSK, .text = "OSK: What-is that Scout camp back again?",
                                         .then = SketchThen::line_pause},
    {.sketch = 4, .colour = TAVIN, .text = "TAVIN CRANDEL: Actually that's TENSE not TENTS,Osk."},
    {.sketch = 5, .colour = TAVIN, .text = "Oh sorry-am I supposed to be saying something?"},
    {.sketch = 6, .colour = TAVIN, .text = "Joining us in the commentary box today will be "
                                           "H.M.The Queen.", .then = SketchThen::line_pause},
    {.sketch = 6, .colour = YELLOW, .text = "CORGI: Woof!!", .then = SketchThen::line_pause},
    {.sketch = 6, .colour = TAVIN, .text = "TAVIN CRANDEL: She can't come again.She's just sent "
                                           "this stupid dog!"},
    {.sketch = 7, .colour = TAVIN, .text = "We were going to commentate from this old barn "
                                           "today-but it's in use!!!",
                                           .then = SketchThen::line_pause},
    {.sketch = 7, .colour = MAGENTA, .text = "OLD MacDONALD: Get away wi' ye-ye stupid taviny "
                                             "boy!!", .then = SketchThen::line_pause},
    {.sketch = 7, .colour = BRODEN, .text = "BRODEN ASHMEAD: Come on Tavin! The National starts "
                                            "in ", .ends_line = false},
    {.sketch = 7, .colour = BRODEN, .text = "ten minutes!!", .then = SketchThen::line_pause},
    {.sketch = 8, .colour = TAVIN, .text = "It certainly is Osk and it looks like it'll be a "
                                           "cracker."},
    {.sketch = 9, .colour = TAVIN, .text = "With the big race just moments away let's hand you "
                                           "over to Broden Ashmead."},
    {.sketch = 10, .colour = TAVIN, .text = "Welcome to Aintree.", .then = SketchThen::line_pause},
    {.sketch = 10, .colour = TAVIN, .text = "Or to those at home, welcome to your lounge.",
                                            .then = SketchThen::line_pause},
    {.sketch = 10, .colour = OSK, .text = "OSK: Whatever."},
};
// clang-format on

void set_national_prizes(GameState& state) {
    // Year 1 gives 1500 + 10000 = 11500, shared as 11500, 6900, 4600 and 2300. The first prize is
    // a multiple of 500 in whatever year, so the divisions by 5 in set_four_place_purse leave no
    // remainder.
    set_four_place_purse(state, 1500L * state.year + 10000);
}

}  // namespace

const std::span<const SketchLine> NATIONAL_SKETCHES{NATIONAL_SKETCH_LINES};

// Only the last character of the printed number counts, so 21 gets the same suffix as 1. That text
// must not be empty, since back() needs a character. The blank closing each suffix parts it from
// the words printed next.
std::string_view ordinal_suffix(int year) {
    const std::string text = number_text(year);
    switch (text.back()) {
        case '1':
            return "st ";
        case '2':
            return "nd ";
        case '3':
            return "rd ";
        default:
            return "th ";
    }
}

void hold_national_meeting(Game& game) {
    take_national_entries(game);
    run_national_race(game);
}

void take_national_entries(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    // Must come before play_sketch: sketch 3 prints state.first_prize, and would otherwise show
    // the purse of an earlier race.
    set_national_prizes(state);
    state.race_name = race_name_of(NATIONAL_RACE_NUMBER);
    show_banner(console);
    console.set_colour(OSK);
    console.print_line("OSK:It's Grand National time!!!");
    line_pause(console);

    console.set_colour(TAVIN);
    // The line is left open so that the sketch's first text can follow the name. A text too long
    // for the rest of the row, as in sketch 7, starts on the next one.
    console.print_text("TAVIN CRANDEL:");
    // The draw runs from 1 to the number of sketches, so the table has to number them from 1
    // without gaps; a gap could be drawn and would have no lines to play.
    play_sketch(game, NATIONAL_SKETCHES, game.random.upto(sketch_count(NATIONAL_SKETCHES)));
    press_space(console);

    console.clear_screen();
    console.set_colour(BRODEN);
    console.print_text("BRODEN ASHMEAD: Welcome to the ");
    console.print_number(state.year);
    console.print_text(ordinal_suffix(state.year));
    console.print_line("Grand National.");
    line_pause(console);

    take_entries(game, RaceKind::national);
}

// Purse and name depend on nothing but the year and a constant, so setting them again after
// take_national_entries changes nothing. It lets this part start by itself when a saved game is
// taken up after the entries.
void run_national_race(Game& game) {
    set_national_prizes(game.state);
    game.state.race_name = race_name_of(NATIONAL_RACE_NUMBER);
    run_race(game);
}

}  // namespace turfdash
