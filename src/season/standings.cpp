/*
 * Ranks the owners by prize money and shows the table, then the two best jockeys and horses by
 * wins. The year-end screen clears the console and writes its captions in the rows above the
 * table; the standings themselves clear nothing and draw at fixed rows below. The ranking lives in
 * the game state and each sort starts from the one before, which is what settles ties. The screen
 * ends with a wait for the space bar.
 */
#include "season/standings.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/colours.h"
#include "console/pauses.h"
#include "game/speakers.h"

namespace turfdash {
namespace {

constexpr int TOP_PLACES = 10;
constexpr int MONEY_COLUMN = 45;
constexpr int STATISTICS_ROW = 16;
// Room for five digits: 99999 prints as "99,999", while 123456 is too wide and comes out as
// "%123,456".
constexpr const char* MONEY_PICTURE = "\x9C ##,###";

// Bubble passes until one exchanges nothing; equal money never exchanges, so a tie keeps the
// order the last standings left.
void sort_standings(GameState& state) {
    auto& order = state.standings_order;
    // With money 100, 300, 200 for owners 1, 2, 3 the first pass turns 1, 2, 3 into 2, 3, 1, and
    // the second exchanges nothing and ends the loop. Comparing with >= would exchange level
    // owners for ever.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = 1; i < OWNER_COUNT; ++i) {
            if (state.owners[order[i + 1]].money > state.owners[order[i]].money) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }
}

void show_top_ten(Game& game) {
    Console& console = game.console;
    const GameState& state = game.state;
    console.set_colour(LIGHT_MAGENTA);
    for (int place = TOP_PLACES; place >= 1; --place) {
        const Owner& owner = state.owners[state.standings_order[place]];
        console.move_cursor(4 + place, 1);
        console.print_number(place);
        console.print_text(". ");
        console.print_text(owner.name);
        console.end_line();
        // Ending the line took the cursor off this row, so the row is set again along with the
        // column.
        console.move_cursor(4 + place, MONEY_COLUMN);
        console.print_using(MONEY_PICTURE, static_cast<double>(owner.money));
        console.end_line();
        beat_pause(console);
    }
}

// The first of the most wins in number order, passing over `passed`; 0 when nobody has a win.
template <typename Table>
int most_wins(const Table& table, int passed = 0) {
    // Starting from 0 wins with a strict comparison keeps out anyone without a win and gives a tie
    // to the lower number.
    int best = 0;
    int best_wins = 0;
    for (int number = 1; number <= Table::size(); ++number) {
        if (number == passed) continue;
        if (table[number].wins > best_wins) {
            best = number;
            best_wins = table[number].wins;
        }
    }
    return best;
}

template <typename Table>
void print_winner(Console& console, std::string_view label, const Table& table, int number) {
    // Number 0 stands for nobody: the name is left empty and the wins are 0, without reading the
    // table.
    console.print_text(label);
    console.print_text(number == 0 ? std::string_view() : std::string_view(table[number].name));
    console.print_text(" - ");
    console.print_number(number == 0 ? 0 : table[number].wins);
    console.print_text(" wins");
    console.end_line();
}

template <typename Table>
void print_best_two(Console& console, std::string_view kind, const Table& table) {
    const int best = most_wins(table);
    // When nobody has a win, `best` is 0, which passes over no number, and the second is 0 too.
    const int second = most_wins(table, best);
    print_winner(console, "Best " + std::string(kind) + ": ", table, best);
    print_winner(console, "Second best " + std::string(kind) + ": ", table, second);
    console.end_line();
}

}  // namespace

void show_year_end_standings(Game& game) {
    Console& console = game.console;
    console.clear_screen();
    console.set_colour(OSK);
    console.print_text("OSK: That's the end of the year.");
    console.end_line();
    console.end_line();
    console.set_colour(TAVIN);
    console.print_text("TAVIN CRANDEL: Here's the current prize money results:");
    console.end_line();
    show_standings(game);
}

void show_standings(Game& game) {
    Console& console = game.console;
    sort_standings(game.state);
    show_top_ten(game);
    // The table is drawn upwards and leaves the cursor near its top, so the statistics need their
    // own row.
    console.move_cursor(STATISTICS_ROW, 1);
    console.set_colour(LIGHT_CYAN);
    print_best_two(console, "Jockey", game.state.jockeys);
    print_best_two(console, "Horse", game.state.horses);
    press_space(console);
}

}  // namespace turfdash
