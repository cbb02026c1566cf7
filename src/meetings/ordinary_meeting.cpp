#include "meetings/ordinary_meeting.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "console/pauses.h"
#include "game/banner.h"
#include "game/speakers.h"
#include "meetings/sketch.h"
#include "race/entries.h"
#include "race/race.h"

namespace turfdash {
namespace {

constexpr int MERLIN = CYAN;
constexpr int SOUND_EFFECT = LIGHT_RED;
constexpr int RACE_NAME_COLOUR = LIGHT_MAGENTA;

constexpr auto NO_LINE_END = false;
constexpr auto PAUSE = SketchThen::line_pause;
constexpr auto NONE = SketchValue::none;

// Races 1, 2 and 4 of the year; the trophy and the national name their own races.
constexpr std::array<std::string_view, 5> RACE_NAMES = {
    "3.00 Ascot", "2.30 Newmarket", "", "3.30 Taunton", "",
};

constexpr long THIRD_PRIZE = 1500;

// OSK in the commentary box. The first line of each sketch follows on from "OSK:".
constexpr SketchLine SKETCHES[] = {
    {1, OSK,
     "Good Afternoon,Ladies and Gentlemen and welcome to this racecourse where on this "
     "extremely wet day a race will be held."},
    {2, OSK, "Looking good today!", NONE, "", true, PAUSE},
    {2, TAVIN, "TAVIN CRANDEL:Yep!"},
    {3, OSK, "Welcome to this exciting race where...", NONE, "", true, PAUSE},
    {3, OSK, "OSK:ARgH!", NONE, "", true, PAUSE},
    {3, OSK, "OSK:Sorry,an ant just crawled up my leg."},
    {4, OSK, "Well just look at these fine horses...very nice."},
    {5, OSK, "The starter is climbing up his pole...", NONE, "", true, PAUSE},
    {5, OSK, "..but slips back down again"},
    {6, OSK, "This could be one of the most exciting races in modern times.", NONE, "", NO_LINE_END,
     PAUSE},
    {6, OSK, " But I doubt it."},
    {7, OSK, "The riders look ready to go.", NONE, "", true, PAUSE},
    {7, OSK, "All they have to do now is get on their horses."},
    {8, OSK, "There's a man down there with the latest Beano comic library!"},
    {8, OSK, "Sorry-I've just got to read it!"},
    {9, OSK, "Don't these policemen on duty seem to get younger each race.", NONE, "", true, PAUSE},
    {9, TAVIN, "TAVIN CRANDEL Ah yes-but that's because you're getting older,Osk."},
    {10, OSK, "Yawn.This race looks so boring I advise you to turn onto BBC1.", NONE, "", true,
     PAUSE},
    {10, TAVIN, "TAVIN CRANDEL: This IS BBC1 Osk."},
    {11, OSK, "I used to think commentating was boring.", NONE, "", true, PAUSE},
    {11, OSK, "I still do."},
    {12, OSK, "I think Broden Ashmead's ready to go!", NONE, "", true, PAUSE},
    {12, BRODEN,
     "BRODEN ASHMEAD: In fact I'm right behind you,Osk.That's Tavin Crandel down there!"},
    {13, OSK, " I can do commentary.", NONE, "", true, PAUSE},
    {13, OSK, "OSK: I can do interesting stuff.", NONE, "", true, PAUSE},
    {13, TAVIN, "TAVIN CRANDEL: Yes Osk, but they want both at the same time...", NONE, "", true,
     PAUSE},
    {13, SOUND_EFFECT, "*CLANG*", NONE, "", true, SketchThen::clang},
    {13, OSK, "OSK: Surely nothing on earth can do that!"},
    {14, OSK,
     "Well Match of the Day is on BBC 1 at 11pm..but now for some more mind boggling "
     "horse racing..!"},
    {15, OSK, "Good grief! There are cars all over the course!!"},
    {15, TAVIN, "TAVIN CRANDEL: Actually Osk, that's the car park."},
    {16, OSK,
     "Today, due to the weather, we're doing the programme from the studio. Oh No! "
     "There's lot's of people on the track!"},
    {16, TAVIN, "TAVIN CRANDEL: That's the wrong montior Osk. You're looking at the football..."},
    {17, OSK, "And, what a fine specimen that horse is!"},
    {17, TAVIN, "TAVIN CRANDEL: No Osk, that's Wenna Dorrow."},
    {18, OSK, "*Yawn* And that is all from Grandstand for Today people!"},
    {18, TAVIN, "TAVIN CRANDEL: Ummm, actually there is another race to come!"},
    {18, OSK, "OSK: Oooops, sorry."},
    {19, OSK, "... and that has got to be the worst line of arguing I've ever heard and-"},
    {19, TAVIN, "TAVIN CRANDEL: Oh Shut Up Osk."},
    {19, BRODEN, "BRODEN ASHMEAD: *gasp* Cut it out you two! We're on air!"},
    {20, OSK, "Welcome to the - Hey, hold on! Who on earth of are you?"},
    {20, MERLIN, "MERLIN: Me? I am the mighty Merlin!"},
    {20, TAVIN, "TAVIN CRANDEL: Oh right."},
    {21, OSK, "I don't know... It's just not Cricket.", NONE, "", true, PAUSE},
    {21, TAVIN, "TAVIN CRANDEL: Well, no Osk, it's horse racing."},
    {22, OSK, "I guess TV doesn't truly capture the excitement of ", SketchValue::runner_count,
     " horses running around."},
    {23, OSK, "The horses have looked slow today.", NONE, "", true, PAUSE},
    {23, TAVIN, "TAVIN CRANDEL:Maybe they'll speed up once the starting gate's open."},
    {24, OSK, "The crowd really look like horse-lovers today Tavin.", NONE, "", true, PAUSE},
    {24, TAVIN, "TAVIN CRANDEL:Yes. Yes they do."},
    {25, OSK, "Starter Broden Ashmead - the race is due to be underway any moment. Any thoughts?",
     NONE, "", true, PAUSE},
    {25, BRODEN, "BRODEN ASHMEAD: Oh...er...yes! I should be down there on the track!"},
};

void show_heading(Game& game) {
    Console& console = game.console;
    show_banner(console);
    console.set_colour(OSK);
    console.print_text("Year Number ");
    console.print_number(game.state.year);
    console.print_text("  Race Number ");
    console.print_number(game.state.race_number);
    console.end_line();
    console.end_line();
}

void set_prizes(GameState& state) {
    state.first_prize = 500L * state.race_number + 4500 + 500L * state.year;
    state.second_prize = state.first_prize / 2;
    state.third_prize = THIRD_PRIZE;
    state.fourth_prize = 0;
}

}  // namespace

std::span<const SketchLine> ordinary_sketches() {
    return SKETCHES;
}

void hold_ordinary_meeting(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    state.race_name = RACE_NAMES[static_cast<std::size_t>(state.race_number - 1)];
    state.runner_count = 0;

    show_heading(game);
    take_entries(game, RaceKind::ordinary);

    show_heading(game);
    console.set_colour(RACE_NAME_COLOUR);
    console.print_text(state.race_name);
    console.end_line();
    console.end_line();
    console.set_colour(OSK);
    console.print_text("OSK:");
    play_sketch(game, SKETCHES, game.random.upto(sketch_count(SKETCHES)));
    press_space(console);

    set_prizes(state);
    run_race(game);
}

}  // namespace turfdash
