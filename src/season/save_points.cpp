#include "season/save_points.h"

#include <string>

#include "console/colours.h"
#include "console/pauses.h"
#include "records/saved_game_file.h"

namespace turfdash {

void SavedGameKeeper::save(Game& game, const SavePoint& point) {
    if (!keeps_saves()) return;
    const std::string bytes = saved_game_bytes(game.state, game.random, point);
    const SaveResult saved =
        change_files([&] { return write_saved_game_file(directory(), bytes); });
    if (!saved.saved) {
        tell(game, std::string("Game not saved in ") + SAVED_GAME_FILE + ": " + saved.problem);
    }
}

void SavedGameKeeper::forget(Game& game) {
    if (!keeps_saves()) return;
    const SaveResult removed = change_files([&] { return remove_saved_game_file(directory()); });
    if (!removed.saved) {
        tell(game, std::string("The saved game in ") + SAVED_GAME_FILE +
                       " could not be removed: " + removed.problem);
    }
}

void SavedGameKeeper::tell(Game& game, const std::string& line) {
    if (failure_told_) return;
    failure_told_ = true;
    Console& console = game.console;
    console.end_line();
    console.set_colour(LIGHT_RED);
    console.print_line(line);
    press_return(console);
}

}  // namespace turfdash
