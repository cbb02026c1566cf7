#include "season/carry_on.h"

#include <string_view>
#include <utility>

#include "console/colours.h"
#include "game/answers.h"
#include "game/speakers.h"
#include "meetings/meeting.h"
#include "records/saved_game_file.h"

namespace turfdash {
namespace {

void tell(Console& console, const std::string& line) {
    console.set_colour(LIGHT_RED);
    console.print_line(line);
}

// A saved game the game cannot go on with: kept aside, never lost, and never offered again.
void set_aside(Game& game, SavedGameKeeper& keeper, const SavedGameFile& found) {
    std::filesystem::path kept_as;
    const SaveResult moved =
        keeper.change_files([&] { return set_aside_saved_game_file(keeper.directory(), kept_as); });
    const std::string file = SAVED_GAME_FILE;
    if (!moved.saved) {
        tell(game.console, "The saved game in " + file +
                               " cannot be carried on, nor moved aside (" + moved.problem +
                               "): it is left as it is.");
        keeper.stop_keeping();
        return;
    }
    const std::string kept = kept_as.filename().string();
    if (found.status == SavedGameFile::Status::other_version) {
        tell(game.console, file + " is a game saved by another version: kept as " + kept + ".");
    } else {
        tell(game.console, "The saved game in " + file + " is damaged: kept as " + kept + ".");
    }
}

}  // namespace

std::string save_point_words(const SavePoint& point) {
    const std::string year = " of year " + std::to_string(point.year);
    const std::string_view race = race_name_of(point.race_number);
    return (point.end_of_season ? "after the " : "at the ") + std::string(race) + year;
}

std::optional<SavePoint> offer_saved_game(Game& game, SavedGameKeeper& keeper) {
    if (keeper.is_beside_another_game()) {
        game.console.set_colour(LIGHT_GREY);
        game.console.print_line("Another game is being played here: this one is not saved.");
    }
    if (!keeper.keeps_saves()) return std::nullopt;
    SavedGameFile found = read_saved_game_file(keeper.directory());
    if (found.status == SavedGameFile::Status::missing) return std::nullopt;
    if (found.status != SavedGameFile::Status::read) {
        set_aside(game, keeper, found);
        return std::nullopt;
    }

    Console& console = game.console;
    console.set_colour(OSK);
    console.print_line("OSK: Welcome back! Your game stopped " +
                       save_point_words(found.game.point) + ".");
    console.end_line();
    console.set_colour(LIGHT_GREY);
    const std::string answer = console.read_line(CARRY_ON_PROMPT, false);
    if (answered_no(answer)) {
        keeper.change_files([&] { return remove_saved_game_file(keeper.directory()); });
        console.reset_screen();
        return std::nullopt;
    }

    GameState& state = game.state;
    found.game.state.hall_of_fame = std::move(state.hall_of_fame);
    found.game.state.roll_of_honour = std::move(state.roll_of_honour);
    state = std::move(found.game.state);
    game.random.restore(found.game.random);
    return found.game.point;
}

}  // namespace turfdash
