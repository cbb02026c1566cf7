/*
 * Runs an ordinary race meeting in two steps that pass their results through the GameState inside
 * Game. The first names the race, clears the runner count, shows the heading and takes the
 * entries. The second shows the heading again with the race name, plays one sketch drawn at random
 * from the table, waits for the space bar, and then sets the prizes and runs the race. The year
 * and race number must be set before either step, because the heading, the name and the purse are
 * all worked out from them.
 */
#include "meetings/ordinary_meeting.h"

#include <string_view>

#include "console/colours.h"
#include "console/pauses.h"
#include "game/speakers.h"
#include "meetings/meeting.h"
#include "meetings/sketch.h"
#include "race/entries.h"
#include "race/race.h"

namespace turfdash {
namespace {

// Colours for this meeting's own script and screen; the three regular speakers take theirs from
// speakers.h, which the other meetings share.
constexpr int MERLIN = CYAN;
constexpr int SOUND_EFFECT = LIGHT_RED;
constexpr int RACE_NAME_COLOUR = LIGHT_MAGENTA;

// The same in every year and race, while the first and second prizes grow with both.
constexpr long THIRD_PRIZE = 1500;

// OSK in the commentary box. The first line of each sketch follows on from "OSK:".
// clang-format off
constexpr SketchLine ORDINARY_SKETCH_LINES[] = {
    {.sketch = 1, .colour = OSK, .text = "Good Afternoon,Ladies and Gentlemen and welcome to this "
                                         "racecourse where on this extremely wet day a race will "
                                         "be held."},
    {.sketch = 2, .colour = OSK, .text = "Looking good today!", .then = SketchThen::line_pause},
    {.sketch = 2, .colour = TAVIN, .text = "TAVIN CRANDEL:Yep!"},
    {.sketch = 3, .colour = OSK, .text = "Welcome to this exciting race where...",
                                         .then = SketchThen::line_pause},
    {.sketch = 3, .colour = OSK, .text = "OSK:ARgH!", .then = SketchThen::line_pause},
    {.sketch = 3, .colour = OSK, .text = "OSK:Sorry,an ant just crawled up my leg."},
    {.sketch = 4, .colour = OSK, .text = "Well just look at these fine horses...very nice."},
    {.sketch = 5, .colour = OSK, .text = "The starter is climbing up his pole...",
                                         .then = SketchThen::line_pause},
    {.sketch = 5, .colour = OSK, .text = "..but slips back down again"},
    {.sketch = 6, .colour = OSK, .text = "This could be one of the most exciting races in modern "
                                         "times.",
                                         .ends_line = false, .then = SketchThen::line_pause},
    {.sketch = 6, .colour = OSK, .text = " But I doubt it."},
    {.sketch = 7, .colour = OSK, .text = "The riders look ready to go.",
                                         .then = SketchThen::line_pause},
    {.sketch = 7, .colour = OSK, .text = "All they have to do now is get on their horses."},
    {.sketch = 8, .colour = OSK, .text = "There's a man down there with the latest Beano comic "
                                         "library!"},
    {.sketch = 8, .colour = OSK, .text = "Sorry-I've just got to read it!"},
    {.sketch = 9, .colour = OSK, .text = "Don't these policemen on duty seem to get younger each "
                                         "race.", .then = SketchThen::line_pause},
    {.sketch = 9, .colour = TAVIN, .text = "TAVIN CRANDEL Ah yes-but that's because you're "
                                           "getting older,Osk."},
    {.sketch = 10, .colour = OSK, .text = "Yawn.This race looks so boring I advise you to turn "
                                          "onto BBC1.", .then = SketchThen::line_pause},
    {.sketch = 10, .colour = TAVIN, .text = "TAVIN CRANDEL: This IS BBC1 Osk."},
    {.sketch = 11, .colour = OSK, .text = "I used to think commentating was boring.",
                                          .then = SketchThen::line_pause},
    {.sketch = 11, .colour = OSK, .text = "I still do."},
    {.sketch = 12, .colour = OSK, .text = "I think Broden Ashmead's ready to go!",
                                          .then = SketchThen::line_pause},
    {.sketch = 12, .colour = BRODEN, .text = "BRODEN ASHMEAD: In fact I'm right behind "
                                             "you,Osk.That's Tavin Crandel down there!"},
    {.sketch = 13, .colour = OSK, .text = " I can do commentary.", .then = SketchThen::line_pause},
    {.sketch = 13, .colour = OSK, .text = "OSK: I can do interesting stuff.",
                                          .then = SketchThen::line_pause},
    {.sketch = 13, .colour = TAVIN, .text = "TAVIN CRANDEL: Yes Osk, but they want both at the "
                                            "same time...", .then = SketchThen::line_pause},
    {.sketch = 13, .colour = SOUND_EFFECT, .text = "*CLANG*", .then = SketchThen::clang},
    {.sketch = 13, .colour = OSK, .text = "OSK: Surely nothing on earth can do that!"},
    {.sketch = 14, .colour = OSK, .text = "Well Match of the Day is on BBC 1 at 11pm..but now for "
                                          "some more mind boggling horse racing..!"},
    {.sketch = 15, .colour = OSK, .text = "Good grief! There are cars all over the course!!"},
    {.sketch = 15, .colour = TAVIN, .text = "TAVIN CRANDEL: Actually Osk, that's the car park."},
    {.sketch = 16, .colour = OSK, .text = "Today, due to the weather, we're doing the programme "
                                          "from the studio. Oh No! There's lot's of people on the "
                                          "track!"},
    {.sketch = 16, .colour = TAVIN, .text = "TAVIN CRANDEL: That's the wrong montior Osk. You're "
                                            "looking at the football..."},
    {.sketch = 17, .colour = OSK, .text = "And, what a fine specimen that horse is!"},
    {.sketch = 17, .colour = TAVIN, .text = "TAVIN CRANDEL: No Osk, that's Wenna Dorrow."},
    {.sketch = 18, .colour = OSK, .text = "*Yawn* And that is all from Grandstand for Today "
                                          "people!"},
    {.sketch = 18, .colour = TAVIN, .text = "TAVIN CRANDEL: Ummm, actually there is another race "
                                            "to come!"},
    {.sketch = 18, .colour = OSK, .text = "OSK: Oooops, sorry."},
    {.sketch = 19, .colour = OSK, .text = "... and that has got to be the worst line of arguing "
                                          "I've ever heard and-"},
    {.sketch = 19, .colour = TAVIN, .text = "TAVIN CRANDEL: Oh Shut Up Osk."},
    {.sketch = 19, .colour = BRODEN, .text = "BRODEN ASHMEAD: *gasp* Cut it out you two! We're on "
                                             "air!"},
    {.sketch = 20, .colour = OSK, .text = "Welcome to the - Hey, hold on! Who on earth of are you?"},
    {.sketch = 20, .colour = MERLIN, .text = "MERLIN: Me? I am the mighty Merlin!"},
    {.sketch = 20, .colour = TAVIN, .text = "TAVIN CRANDEL: Oh right."},
    {.sketch = 21, .colour = OSK, .text = "I don't know... It's just not Cricket.",
                                          .then = SketchThen::line_pause},
    {.sketch = 21, .colour = TAVIN, .text = "TAVIN CRANDEL: Well, no Osk, it's horse racing."},
    {.sketch = 22, .colour = OSK, .text = "I guess TV doesn't truly capture the excitement of ",
                                          .value = SketchValue::runner_count,
                                          .text_after = " horses running around."},
    {.sketch = 23, .colour = OSK, .text = "The horses have looked slow today.",
                                          .then = SketchThen::line_pause},
    {.sketch = 23, .colour = TAVIN, .text = "TAVIN CRANDEL:Maybe they'll speed up once the "
                                            "starting gate's open."},
    {.sketch = 24, .colour = OSK, .text = "The crowd really look like horse-lovers today Tavin.",
                                          .then = SketchThen::line_pause},
    {.sketch = 24, .colour = TAVIN, .text = "TAVIN CRANDEL:Yes. Yes they do."},
    {.sketch = 25, .colour = OSK, .text = "Starter Broden Ashmead - the race is due to be "
                                          "underway any moment. Any thoughts?",
                                          .then = SketchThen::line_pause},
    {.sketch = 25, .colour = BRODEN, .text = "BRODEN ASHMEAD: Oh...er...yes! I should be down "
                                             "there on the track!"},
};
// clang-format on

void set_prizes(GameState& state) {
    // Race 2 of year 3 gives 1000 + 4500 + 1500 = 7000. A later race or a later year each adds
    // 500, so race 1 of year 1 has the lowest purse, 5500.
    state.first_prize = 500L * state.race_number + 4500 + 500L * state.year;
    // The first prize is a multiple of 500 and so even: halving it loses nothing, as with 5500 and
    // 2750.
    state.second_prize = state.first_prize / 2;
    state.third_prize = THIRD_PRIZE;
    // Ordinary races pay three places. The field has to be cleared because the trophy and the
    // national fill it through set_four_place_purse, and race 4 would otherwise keep the trophy's
    // fourth prize.
    state.fourth_prize = 0;
}

}  // namespace

// The span only points at the table and copies no lines; the table lasts as long as the program,
// so the span stays valid wherever it is used.
const std::span<const SketchLine> ORDINARY_SKETCHES{ORDINARY_SKETCH_LINES};

void hold_ordinary_meeting(Game& game) {
    take_ordinary_entries(game);
    run_ordinary_race(game);
}

void take_ordinary_entries(Game& game) {
    GameState& state = game.state;
    // Set before the entries are taken, because the question put to each player names the race, as
    // in "should he run in the 2.30 Newmarket?". A race number outside 1 to 5 makes the lookup
    // throw std::out_of_range.
    state.race_name = race_name_of(state.race_number);
    // Drops the count left by the race before, ahead of the new entries. Sketch 22 prints this
    // field later, in run_ordinary_race.
    state.runner_count = 0;

    show_meeting_heading(game);
    game.console.end_line();
    take_entries(game, RaceKind::ordinary);
}

void run_ordinary_race(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    // Worked out again from the race number, so that this part does not rely on
    // take_ordinary_entries having just run.
    state.race_name = race_name_of(state.race_number);
    // The heading ends its own line on row 4, so the next end_line leaves row 5 blank. The race
    // name then stands on row 6 and, after another blank row, "OSK:" opens row 8.
    show_meeting_heading(game);
    console.end_line();
    console.set_colour(RACE_NAME_COLOUR);
    console.print_text(state.race_name);
    console.end_line();
    console.end_line();
    console.set_colour(OSK);
    console.print_text("OSK:");
    // The range comes from the table, so a sketch added under the next number joins the draw with
    // no change here. With 25 sketches a uniform() of 0.5 gives 1 + floor(12.5) = 13. This uses up
    // one random number before the race starts, so moving it would change the race that a given
    // seed produces.
    play_sketch(game, ORDINARY_SKETCHES, game.random.upto(sketch_count(ORDINARY_SKETCHES)));
    press_space(console);

    // Until here the state still holds the purse of an earlier race, or none in a new game. No
    // line of this script prints the first prize, so the sketch is not affected; a line that did
    // would show the old amount. The prizes must be in place before run_race, which pays them out
    // to the owners.
    set_prizes(state);
    run_race(game);
}

}  // namespace turfdash
