/*
 * Stages the Grand National in two parts. hold_national_meeting sets the prizes and race name,
 * plays one randomly chosen studio sketch, takes the entries and hands over to run_race.
 * start_national is the later part, called by the race: it repeats the start until one is good,
 * then adds optional jokes and a song. Both draw on the game's random source and write to its
 * console, and the prizes must be in the state before the sketch, since one sketch quotes the
 * first prize.
 */
#include "show/national_meeting.h"

#include "console/number_format.h"
#include "core/entries.h"
#include "core/start_up.h"
#include "race/first_fence.h"
#include "race/race.h"
#include "show/pauses.h"

namespace turfdash {
namespace {

constexpr const char* NATIONAL_RACE_NAME = "Grand National";

// Entries with the same sketch number belong together and stand in speaking order, with the
// numbers running from 1 to 10 without a gap. A sketch's first entry carries no speaker's name
// when TAVIN CRANDEL opens it, because the meeting has already printed that. Where ends_line is
// false the next entry continues on the same row, as with "The National starts in " and "ten
// minutes!!".
constexpr std::array NATIONAL_SKETCH_LINES = {
    SketchLine{.sketch = 1, .colour = 9, .text = "Gosh look! It's Broden Ashmead!"},
    SketchLine{.sketch = 1, .colour = 6, .text = "BRODEN ASHMEAD: Afternoon one and all!"},
    SketchLine{
        .sketch = 2, .colour = 9, .text = "Welcome to Aintree.", .then = SketchThen::line_pause},
    SketchLine{.sketch = 2,
               .colour = 9,
               .text = "Hey who's that squirt running onto the track?!",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 2, .colour = 10, .text = "OSK: Why that's Broden Ashmead the starter!"},
    SketchLine{.sketch = 3,
               .colour = 9,
               .text = "There's \x9C",
               .value = SketchValue::first_prize,
               .text_after = " riding on this race.",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 3, .colour = 10, .text = "OSK: Actually the jockeys are."},
    SketchLine{.sketch = 4,
               .colour = 9,
               .text = "The atmosphere is tense-the race will soon start.",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 4,
               .colour = 10,
               .text = "OSK: What-is that Scout camp back again?",
               .then = SketchThen::line_pause},
    SketchLine{
        .sketch = 4, .colour = 9, .text = "TAVIN CRANDEL: Actually that's TENSE not TENTS,Osk."},
    SketchLine{.sketch = 5, .colour = 9, .text = "Oh sorry-am I supposed to be saying something?"},
    SketchLine{.sketch = 6,
               .colour = 9,
               .text = "Joining us in the commentary box today will be H.M.The Queen.",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 6, .colour = 14, .text = "CORGI: Woof!!", .then = SketchThen::line_pause},
    SketchLine{.sketch = 6,
               .colour = 9,
               .text = "TAVIN CRANDEL: She can't come again.She's just sent this stupid dog!"},
    SketchLine{.sketch = 7,
               .colour = 9,
               .text = "We were going to commentate from this old barn today-but it's in use!!!",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 7,
               .colour = 5,
               .text = "OLD MacDONALD: Get away wi' ye-ye stupid taviny boy!!",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 7,
               .colour = 6,
               .text = "BRODEN ASHMEAD: Come on Tavin! The National starts in ",
               .ends_line = false},
    SketchLine{.sketch = 7, .colour = 6, .text = "ten minutes!!", .then = SketchThen::line_pause},
    SketchLine{.sketch = 8,
               .colour = 9,
               .text = "It certainly is Osk and it looks like it'll be a cracker."},
    SketchLine{.sketch = 9,
               .colour = 9,
               .text = "With the big race just moments away let's hand you over to Broden "
                       "Ashmead."},
    SketchLine{
        .sketch = 10, .colour = 9, .text = "Welcome to Aintree.", .then = SketchThen::line_pause},
    SketchLine{.sketch = 10,
               .colour = 9,
               .text = "Or to those at home, welcome to your lounge.",
               .then = SketchThen::line_pause},
    SketchLine{.sketch = 10, .colour = 10, .text = "OSK: Whatever."},
};

// The first prize grows by 1500 a year and the others are three, two and one fifths of it. Year 1
// gives 11500, 6900, 4600 and 2300. The first prize is a multiple of 500, so the divisions by 5
// leave no remainder.
void set_national_prizes(GameState& state) {
    state.first_prize = 1500L * state.year + 10000;
    state.second_prize = state.first_prize * 3 / 5;
    state.third_prize = state.first_prize * 2 / 5;
    state.fourth_prize = state.first_prize / 5;
}

void print_line(Console& console, std::string_view text) {
    console.print_text(text);
    console.end_line();
}

// "Ready... Go!!!!" until a start is not false; every false start has its incident at the first
// fence. Returns the roll of the good start (2 to 5).
int start_until_good(Game& game) {
    Console& console = game.console;
    // There is no limit on false starts: the loop ends only on a roll other than 1.
    for (;;) {
        console.set_colour(6);
        console.print_text("BRODEN ASHMEAD: Ready...");
        line_pause(console);
        print_line(console, " Go!!!!");
        const int roll = game.random.upto(5);
        line_pause(console);
        // The roll is returned, not just a yes, because start_national uses it again to choose a
        // joke.
        if (roll != 1) return roll;
        console.set_colour(10);
        console.end_line();
        print_line(console, "OSK: False start!!!");
        first_fence_incident(game);
        // Waits for the player, so that the incident can be read before the next "Ready...".
        press_space(console);
    }
}

}  // namespace

// A view of the table above, which lives as long as the program, so the span stays valid. It lets
// the header offer the sketches without giving their number.
const std::span<const SketchLine> NATIONAL_SKETCHES{NATIONAL_SKETCH_LINES};

std::string_view ordinal_suffix(int year) {
    const std::string text = number_text(year);
    // Each suffix ends in a space because "Grand National." is printed straight after it: year 2
    // gives "nd Grand National.".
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
    GameState& state = game.state;
    Console& console = game.console;
    // Must come before the sketch is played, since sketch 3 puts the first prize into its text.
    set_national_prizes(state);
    state.race_name = NATIONAL_RACE_NAME;
    show_banner(console);
    console.set_colour(10);
    print_line(console, "OSK:It's Grand National time!!!");
    line_pause(console);

    console.set_colour(9);
    // The line is left open so that the sketch's first words follow the speaker's name.
    console.print_text("TAVIN CRANDEL:");
    // upto counts from 1, as the sketch numbers do, so its result can be used as a sketch number
    // directly.
    play_sketch(game, NATIONAL_SKETCHES, game.random.upto(sketch_count(NATIONAL_SKETCHES)));
    press_space(console);

    console.clear_screen();
    console.set_colour(6);
    console.print_text("BRODEN ASHMEAD: Welcome to the ");
    console.print_number(state.year);
    console.print_text(ordinal_suffix(state.year));
    print_line(console, "Grand National.");
    line_pause(console);

    take_entries(game, RaceKind::national);
    run_race(game);
}

void start_national(Game& game) {
    Console& console = game.console;
    console.clear_screen();
    const int start_roll = start_until_good(game);
    // Both chances are drawn here, whether or not they come up, and before any text that depends
    // on them. Moving or skipping a draw would change every later random number for the same seed.
    const bool song = game.random.one_in(15);
    const bool knife = game.random.one_in(10);

    console.end_line();
    console.set_colour(6);
    print_line(console, "BRODEN ASHMEAD: The Grand National is being run...");
    if (song) print_line(console, " even as we listen to this dreadful song!!!");
    line_pause(console);
    console.end_line();

    if (knife) {
        console.set_colour(10);
        print_line(console, "OSK: Wow. Can't you just cut this tension with a knife?");
        line_pause(console);
        // Reuses the roll of the good start instead of drawing again. It is one of 2 to 5, so the
        // reply follows the knife joke about one time in four, or one national in forty.
        if (start_roll == 3) {
            console.set_colour(9);
            print_line(console,
                       "TAVIN CRANDEL: Er... No Osk, You're confusing that with your lunch.");
            line_pause(console);
        }
    }

    // The song was announced above but starts only now, after the knife joke and its pauses. The
    // strings are sent in table order.
    if (song) {
        for (std::string_view music : NATIONAL_TUNE) console.play_music(music);
    }
}

}  // namespace turfdash
