/*
 * Clears the screen, then prints the title in yellow and the line under it in light blue, which
 * stays set for the caller's next text.
 */
#include "game/banner.h"

#include <string>

#include "console/colours.h"
#include "game/game_state.h"

namespace turfdash {

void show_banner(Console& console) {
    console.clear_screen();
    console.set_colour(YELLOW);
    console.print_text("            TURFDASH   v");
    console.print_text(std::string(" ") + GAME_VERSION + " ");
    console.end_line();
    console.set_colour(LIGHT_BLUE);
    console.print_line("            -----------------------------");
    console.end_line();
}

}  // namespace turfdash
