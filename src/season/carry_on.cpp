#include "season/carry_on.h"

#include <string_view>
#include <utility>

#include "console/colours.h"
#include "game/answers.h"
#include "game/speakers.h"
#include "meetings/meeting.h"

namespace turfdash {
namespace {

void tell(Console& console, const std::string& line) {
    console.set_colour(LIGHT_RED);
    console.print_line(line);
}

// A saved game the game cannot go on with: kept aside, never lost, and never offered again.
void set_aside(Game& game, SavedGameKeeper& keeper, const SavedGameReading& found) {
    std::filesystem::path kept_as;
    const std::string file = SAVED_GAME_FILE;
    if (const Problem not_moved = keeper.set_aside(kept_as)) {
        tell(game.console, "The saved game in " + file +
                               " cannot be carried on, nor moved aside (" + *not_moved +
                               "): it is left as it is.");
        keeper.stop_keeping();
        return;
    }
    const std::string kept = kept_as.filename().string();
    if (found.status == SavedGameReading::Status::other_version) {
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
    if (keeper.has_no_place()) {
        game.console.set_colour(LIGHT_GREY);
        game.console.print_line("A game in progress cannot be kept here: this one is not saved.");
    }
    if (!keeper.keeps_saves()) return std::nullopt;
    std::optional<SavedGameReading> found = keeper.read();
    if (!found) return std::nullopt;
    if (found->status != SavedGameReading::Status::read) {
        set_aside(game, keeper, *found);
        return std::nullopt;
    }

    Console& console = game.console;
    console.set_colour(OSK);
    console.print_line("OSK: Welcome back! Your game stopped " +
                       save_point_words(found->game.point) + ".");
    console.end_line();
    console.set_colour(LIGHT_GREY);
    const std::string answer = console.read_line(CARRY_ON_PROMPT, false);
    if (answered_no(answer)) {
        keeper.remove();
        console.reset_screen();
        return std::nullopt;
    }

    GameState& state = game.state;
    SavedGame& saved = found->game;
    saved.state.hall_of_fame = std::move(state.hall_of_fame);
    saved.state.roll_of_honour = std::move(state.roll_of_honour);
    state = std::move(saved.state);
    game.random.restore(saved.random);
    return saved.point;
}

}  // namespace turfdash
