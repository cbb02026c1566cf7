/*
 * Runs the trophy meeting in two halves that meet only in GameState. The first shows the heading
 * and builds the field; the second shows the heading again, plays a randomly drawn sketch, waits
 * for the space bar, sets the purse and runs the race. The entries must come first, because the
 * race uses the runner list they build and one sketch names the horse in slot 1.
 */
#include "meetings/trophy_meeting.h"

#include "console/colours.h"
#include "console/pauses.h"
#include "game/speakers.h"
#include "meetings/meeting.h"
#include "race/entries.h"
#include "race/race.h"

namespace turfdash {
namespace {

constexpr const char* TROPHY_TITLE = "   ZENTHROP WORLD TROPHY ";

// clang-format off
constexpr SketchLine TROPHY_SKETCH_LINES[] = {
    {.sketch = 1, .colour = OSK, .text = "The Horses look fine,it's a good day for the Trophy"},
    {.sketch = 2, .colour = OSK, .text = "",
                                         .value = SketchValue::first_runner_name,
                                         .text_after = " is looking good, but you never can tell.."},
    {.sketch = 3, .colour = OSK, .text = "The starter seems ready to take the stand"},
    {.sketch = 4, .colour = OSK, .text = "With me today is Jockey M Kilfoyle, who has done well "
                                         "for ages now."},
    {.sketch = 5, .colour = OSK, .text = "The weather is getting better -",
                                         .then = SketchThen::line_and_beat_pause},
    {.sketch = 5, .colour = OSK, .text = " well it couldn't get much worse could it?"},
    {.sketch = 6, .colour = OSK, .text = "The horses look fit and well,as do the riders."},
    {.sketch = 7, .colour = OSK, .text = "For once in my life I'm speechless."},
    {.sketch = 8, .colour = OSK, .text = "I'm looking about me ", .then = SketchThen::line_pause},
    {.sketch = 8, .colour = OSK, .text = " _ but I can't see the Gentleman's anywhere."},
    {.sketch = 9, .colour = OSK, .text = "The excitement here is tremendous"},
    {.sketch = 10, .colour = OSK, .text = "I always knew this old stadium could take this many "
                                          "people."},
    {.sketch = 11, .colour = OSK, .text = "it was Miss Marple in the study with the revolver."},
    {.sketch = 11, .colour = TAVIN, .text = "TAVIN CRANDEL: Ah I'm speechless..."},
    {.sketch = 12, .colour = OSK, .text = "Gracious! A Spaceship has just arrived here!"},
    {.sketch = 12, .colour = LIGHT_GREY, .text = "JAMES T KIRK: Hi everyone... Just passing "
                                                 "through. Nice programme you've got here."},
    {.sketch = 12, .colour = TAVIN, .text = "TAVIN CRANDEL: Erm... Okay but now the race."},
    {.sketch = 13, .colour = OSK, .text = "The horses look they've got fire power!"},
    {.sketch = 14, .colour = OSK, .text = "It's looking seriously foggy today, folks.",
                                          .then = SketchThen::line_pause},
    {.sketch = 14, .colour = OSK, .text = " _ though admittedly less so now i've cleaned my "
                                          "glasses."},
};
// clang-format on

// The banner, "Year Number  1   Race Number  3" and the title line in red.
void show_trophy_heading(Game& game) {
    Console& console = game.console;
    show_meeting_heading(game);
    console.set_colour(LIGHT_RED);
    console.end_line();
    console.print_text(TROPHY_TITLE);
    console.end_line();
}

// The first prize grows by 1000 a year: year 1 gives 1000 * 1 + 8000 = 9000, year 2 gives 10000.
// set_four_place_purse derives the other three places from it.
void set_trophy_prizes(GameState& state) { set_four_place_purse(state, 1000L * state.year + 8000); }

}  // namespace

// The extern declaration in the header gives this const external linkage; without it the name
// would be private to this file. The span only points at the array, which lives as long as the
// program.
const std::span<const SketchLine> TROPHY_SKETCHES{TROPHY_SKETCH_LINES};

void hold_trophy_meeting(Game& game) {
    take_trophy_entries(game);
    run_trophy_race(game);
}

void take_trophy_entries(Game& game) {
    // Set before the entries, because the stable boy's question prints race_name.
    game.state.race_name = race_name_of(TROPHY_RACE_NUMBER);
    show_trophy_heading(game);
    take_entries(game, RaceKind::trophy);
}

void run_trophy_race(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    // Set again because this half can be the first to run after a saved game is loaded, so it
    // doesn't rely on take_trophy_entries having just run.
    state.race_name = race_name_of(TROPHY_RACE_NUMBER);
    show_trophy_heading(game);
    console.end_line();
    // The upper bound comes from the table, so a sketch added with the next number joins the draw.
    // A gap in the numbering could be drawn too and would play nothing.
    const int sketch = game.random.upto(sketch_count(TROPHY_SKETCHES));
    console.set_colour(OSK);
    console.print_text("OSK:");
    play_sketch(game, TROPHY_SKETCHES, sketch);
    press_space(console);

    // The purse changes only after the space bar, so until then the state still holds the prizes
    // set earlier. It has to be in place before the race starts.
    set_trophy_prizes(state);
    run_race(game);
}

}  // namespace turfdash
