#include "season/finish_game.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/pauses.h"
#include "game/speakers.h"
#include "records/hall_of_fame.h"
#include "records/record_keeping.h"
#include "records/roll_of_honour.h"
#include "season/closing_screen.h"
#include "season/notes.h"
#include "season/standings.h"

namespace turfdash {
namespace {

// Every human player level with the leading owner wins; a computer owner alone in front leaves
// nobody a winner.
void crown_winners(Game& game, GameResults& results) {
    GameState& state = game.state;
    const long top = state.owners[state.standings_order[1]].money;
    for (int k = 1; k <= state.player_count; ++k) {
        if (state.owners[k].money != top) continue;
        results.champions.push_back(
            champion_entry(state, k, calendar_year(game.console.date_text())));
        state.owners[k].name += WINNER_SUFFIX;
    }
}

void offer_hall_of_fame(Game& game, GameResults& results) {
    GameState& state = game.state;
    for (int k = 1; k <= state.player_count; ++k) {
        const Owner& player = state.owners[k];
        results.offers.push_back(FameEntry{player.name, static_cast<double>(player.money),
                                           calendar_year(game.console.date_text())});
    }
}

// The results as the final standings make them: the winners crowned, every player offered to
// the hall of fame.
GameResults results_of_the_game(Game& game) {
    show_end_of_racing(game.console);
    show_standings(game);
    GameResults results;
    crown_winners(game, results);
    offer_hall_of_fame(game, results);
    return results;
}

// The results go into the records through the saved game where this game keeps one, so that
// they go in once whatever stops the game, and wait there when they cannot go in now. What went
// wrong with the records, and any damaged file kept aside, is told on a screen of its own before
// the tables are shown; a file not saved stays as it was.
void save_records(Game& game, const GameResults& results, RecordFolder& folder,
                  SavedGameKeeper& keeper) {
    const bool journaled =
        keeper.carried_on_results().has_value() || keeper.save_results(game, results);
    const RecordsKept kept = keep_game_records(
        game.state, results, folder, journaled ? ResultsJournal::saved_game : ResultsJournal::none);
    if (!journaled && kept.all_in) keeper.forget(game);
    // Its results all in, the saved game went with them: nothing is left to hold.
    if (journaled && kept.all_in) keeper.let_go();
    if (!kept.told.empty()) show_notes(game.console, kept.told);
}

}  // namespace

void show_end_of_racing(Console& console) {
    console.clear_screen();
    console.set_colour(OSK);
    console.print_line("OSK: That's the end of racing.");
    line_pause(console);
    console.end_line();
    console.set_colour(TAVIN);
    console.print_line("TAVIN CRANDEL: Here's the prize money results:");
}

void finish_game(Game& game, RecordFolder& folder, SavedGameKeeper& keeper) {
    Console& console = game.console;
    const GameResults results = keeper.carried_on_results() ? keeper.carried_on_results()->results
                                                            : results_of_the_game(game);
    save_records(game, results, folder, keeper);

    show_hall_of_fame(game);
    if (game.state.roll_of_honour.count > 0) show_roll_of_honour(game);
    show_closing_screen(console);
}

}  // namespace turfdash
