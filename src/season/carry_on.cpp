#include "season/carry_on.h"

#include <string_view>
#include <utility>
#include <vector>

#include "console/colours.h"
#include "game/answers.h"
#include "game/speakers.h"
#include "meetings/meeting.h"
#include "season/notes.h"

namespace turfdash {
namespace {

// A saved game the game cannot go on with: kept aside, never lost, and never offered again.
// Returns the note that tells the player.
std::string set_aside(SavedGameKeeper& keeper, const SavedGameReading& found) {
    std::filesystem::path kept_as;
    const std::string file = SAVED_GAME_FILE;
    if (const Problem not_moved = keeper.set_aside(kept_as)) {
        keeper.stop_keeping();
        return "The saved game in " + file + " cannot be carried on, nor moved aside (" +
               *not_moved + "): it is left as it is.";
    }
    const std::string kept = kept_as.filename().string();
    if (found.status == SavedGameReading::Status::other_version) {
        return file + " is a game saved by another version: kept as " + kept + ".";
    }
    return "The saved game in " + file + " is damaged (" + found.problem + "): kept as " + kept +
           ".";
}

// The question, for a game saved at a meeting, and for one whose results are not all in the
// records yet.
std::string welcome_back(const SavedGame& saved) {
    if (saved.point.stage == SavePoint::Stage::results) {
        return "OSK: Welcome back! Your game is over, but its results are not in the records.";
    }
    return "OSK: Welcome back! Your game stopped " + save_point_words(saved.point) + ".";
}

}  // namespace

std::string save_point_words(const SavePoint& point) {
    const std::string race =
        std::string(race_name_of(point.race_number)) + " of year " + std::to_string(point.year);
    switch (point.stage) {
        case SavePoint::Stage::meeting:
        case SavePoint::Stage::entered:
            return "at the " + race;
        case SavePoint::Stage::raced:
        case SavePoint::Stage::end_of_season:
        case SavePoint::Stage::results:
            break;
    }
    return "after the " + race;
}

std::optional<SavePoint> offer_saved_game(Game& game, SavedGameKeeper& keeper) {
    std::vector<std::string> notes;
    if (keeper.is_beside_another_game()) {
        notes.push_back("Another game is being played here: this one is not saved.");
    }
    // A saved game the game may neither write nor remove could never be carried on to its end
    // without its results going into the records again at the next start: it is left alone.
    if (keeper.keeps_saves()) {
        if (const Problem alone = keeper.left_alone()) {
            notes.push_back(std::string("The saved game in ") + SAVED_GAME_FILE +
                            " is left as it is (" + *alone + "): this game is not saved.");
            keeper.stop_keeping();
        }
    }
    std::optional<SavedGameReading> found = keeper.keeps_saves() ? keeper.read() : std::nullopt;
    if (found && found->status != SavedGameReading::Status::read) {
        notes.push_back(set_aside(keeper, *found));
        found.reset();
    }
    if (!notes.empty()) show_notes(game.console, notes);
    // Said in a line, not on a screen that waits: a folder shared by every player says it at
    // every game.
    if (keeper.has_no_place()) {
        game.console.set_colour(LIGHT_GREY);
        game.console.print_line("A game in progress cannot be kept here: this one is not saved.");
    }
    if (!found) return std::nullopt;
    SavedGame& saved = found->game;
    // A game whose results all went in has nothing left to carry on.
    if (saved.results && keeper.results_in_records(*saved.results)) {
        keeper.remove();
        return std::nullopt;
    }

    Console& console = game.console;
    console.set_colour(OSK);
    console.print_line(welcome_back(saved));
    console.end_line();
    console.set_colour(LIGHT_GREY);
    const std::string answer =
        console.read_line(saved.results ? RESULTS_PROMPT : CARRY_ON_PROMPT, false);
    if (answered_no(answer)) {
        keeper.remove();
        console.reset_screen();
        return std::nullopt;
    }

    GameState& state = game.state;
    saved.state.hall_of_fame = std::move(state.hall_of_fame);
    saved.state.roll_of_honour = std::move(state.roll_of_honour);
    state = std::move(saved.state);
    game.random.restore(saved.random);
    if (saved.results) keeper.carry_on_results(std::move(*saved.results));
    return saved.point;
}

}  // namespace turfdash
