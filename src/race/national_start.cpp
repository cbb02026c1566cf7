#include "race/national_start.h"

#include "console/pauses.h"
#include "game/speakers.h"
#include "race/first_fence.h"

namespace turfdash {
namespace {

// One start in so many has the crowd singing, one in so many more a tension to cut with a knife.
constexpr int SONG_ODDS = 15;
constexpr int KNIFE_ODDS = 10;

// "Ready... Go!!!!" until a start is not false; every false start has its incident at the first
// fence. Returns the roll of the good start (2 to 5).
int start_until_good(Game& game) {
    Console& console = game.console;
    for (;;) {
        console.set_colour(BRODEN);
        console.print_text("BRODEN ASHMEAD: Ready...");
        line_pause(console);
        console.print_line(" Go!!!!");
        const int roll = game.random.upto(5);
        line_pause(console);
        if (roll != 1) return roll;
        console.set_colour(OSK);
        console.end_line();
        console.print_line("OSK: False start!!!");
        first_fence_incident(game);
        press_space(console);
    }
}

}  // namespace

void start_national(Game& game) {
    Console& console = game.console;
    console.clear_screen();
    const int start_roll = start_until_good(game);
    const bool song = game.random.one_in(SONG_ODDS);
    const bool knife = game.random.one_in(KNIFE_ODDS);

    console.end_line();
    console.set_colour(BRODEN);
    console.print_line("BRODEN ASHMEAD: The Grand National is being run...");
    if (song) console.print_line(" even as we listen to this dreadful song!!!");
    line_pause(console);
    console.end_line();

    if (knife) {
        console.set_colour(OSK);
        console.print_line("OSK: Wow. Can't you just cut this tension with a knife?");
        line_pause(console);
        if (start_roll == 3) {
            console.set_colour(TAVIN);
            console.print_line(
                "TAVIN CRANDEL: Er... No Osk, You're confusing that with your lunch.");
            line_pause(console);
        }
    }

    if (song) {
        for (std::string_view music : NATIONAL_TUNE) console.play_music(music);
    }
}

}  // namespace turfdash
