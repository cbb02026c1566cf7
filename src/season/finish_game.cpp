#include "season/finish_game.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/pauses.h"
#include "game/speakers.h"
#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"
#include "records/standings.h"
#include "season/closing_screen.h"

namespace turfdash {
namespace {

// Every human player level with the leading owner wins; a computer owner alone in front leaves
// nobody a winner.
void crown_winners(Game& game) {
    GameState& state = game.state;
    const long top = state.owners[state.standings_order[1]].money;
    for (int k = 1; k <= state.player_count; ++k) {
        if (state.owners[k].money != top) continue;
        add_champion(state, k, calendar_year(game.console.date_text()));
        state.owners[k].name += " (winner)";
    }
}

void offer_hall_of_fame(Game& game) {
    GameState& state = game.state;
    for (int k = 1; k <= state.player_count; ++k) {
        const Owner& player = state.owners[k];
        enter_hall_of_fame(state, player.name, static_cast<double>(player.money),
                           calendar_year(game.console.date_text()));
    }
}

// A record that could not be written is named, with the reason, before the tables are shown;
// the old file stays as it was.
void save_records(Game& game) {
    std::vector<std::string> problems;
    const SaveResult hall = save_hall_of_fame(game.state);
    if (!hall.saved) {
        problems.push_back(std::string("Hall of fame not saved in ") + HALL_OF_FAME_FILE + ": " +
                           hall.problem);
    }
    const SaveResult roll = save_roll_of_honour(game.state);
    if (!roll.saved) {
        problems.push_back(std::string("Roll of honour not saved in ") + ROLL_OF_HONOUR_FILE +
                           ": " + roll.problem);
    }
    if (problems.empty()) return;

    Console& console = game.console;
    console.end_line();
    console.set_colour(LIGHT_RED);
    for (const std::string& problem : problems) console.print_line(problem);
    press_return(console);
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

void finish_game(Game& game) {
    Console& console = game.console;
    show_end_of_racing(console);
    show_standings(game);
    crown_winners(game);
    offer_hall_of_fame(game);
    save_records(game);

    show_hall_of_fame(game);
    if (game.state.roll_of_honour.count > 0) show_roll_of_honour(game);
    show_closing_screen(console);
}

}  // namespace turfdash
