/*
 * Turns the champions' roll into record-file bytes and back, adds winners to it and shows it page
 * by page. Loading goes from the folder's file through a RecordReader into the roll in the game
 * state, which the display then reads. Champions stand in entries from index 1 to count, so the
 * slot at 0 is passed over by reading, writing, adding and showing alike. The reader and the
 * writer must keep the same field order: the count, then name, prize, players and year for each
 * champion.
 */
#include "records/roll_of_honour.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "console/colours.h"

namespace turfdash {
namespace {

// How many champions a count line announces, as a roll can hold them: a count runs over whole
// champions only, and never below none or beyond a full roll.
int announced_champions(std::optional<double> count) {
    if (!count) return 0;
    return static_cast<int>(std::clamp(std::floor(*count), 0.0, double{ROLL_CAPACITY}));
}

std::optional<ChampionEntry> read_champion(RecordReader& reader) {
    std::optional<std::string> name = reader.read_text_field();
    std::optional<double> prize = reader.read_number_field();
    std::optional<double> players = reader.read_number_field();
    std::optional<double> year = reader.read_number_field();
    // All four fields are read before this check, so a champion cut off part-way is dropped whole.
    if (!name || !prize || !players || !year) return std::nullopt;
    return ChampionEntry{std::move(*name), *prize, *players, *year};
}

// Any key ends the wait; "Press a key" is written again each time the keyboard had nothing.
void wait_for_any_key(Console& console) {
    // A key already waiting ends the loop before the prompt is written.
    while (console.poll_key().empty()) {
        console.move_cursor(23, 1);
        console.print_text("Press a key");
        console.end_line();
        console.wait_for_key();
    }
}

void show_champion_row(Console& console, int screen_row, int number, const ChampionEntry& entry) {
    console.set_colour(YELLOW);
    console.move_cursor(screen_row, 1);
    console.print_number(number);
    console.print_text(". ");
    console.set_colour(LIGHT_GREY);
    // The cut at 36 characters keeps a long name from running into the year at column 43.
    console.print_text(std::string_view(entry.name).substr(0, 36));
    console.end_line();
    console.move_cursor(screen_row, 43);
    console.print_number(entry.year);
    console.end_line();
    console.move_cursor(screen_row, 55);
    console.print_number(entry.players);
    console.end_line();
    console.set_colour(WHITE);
    console.move_cursor(screen_row, 66);
    console.print_using("\x9C ##,###", entry.prize);
    console.end_line();
}

}  // namespace

bool read_roll_of_honour(std::string_view bytes, RollOfHonour& roll) {
    RecordReader reader(bytes);
    const std::optional<double> count = reader.read_number_field();
    const int announced = announced_champions(count);
    roll.count = 0;
    // Every slot is cleared first, so a shorter or broken file leaves no champion of an earlier
    // roll behind.
    for (ChampionEntry& entry : roll.entries) entry = ChampionEntry{};
    for (int k = 1; k <= announced; ++k) {
        std::optional<ChampionEntry> champion = read_champion(reader);
        if (!champion) break;
        roll.entries[k] = std::move(*champion);
        roll.count = k;
    }
    // False does not mean an empty roll: a count of 3 followed by two whole champions returns
    // false with those two kept, and a count of 2.5 reads two champions but fails the comparison
    // with 2.
    return count && *count == announced && roll.count == announced && reader.read_whole();
}

std::string roll_of_honour_bytes(const RollOfHonour& roll) {
    RecordWriter writer;
    writer.write_number_field(roll.count);
    for (int k = 1; k <= roll.count; ++k) {
        const ChampionEntry& entry = roll.entries[k];
        writer.write_text_field(entry.name);
        writer.write_number_field(entry.prize);
        writer.write_number_field(entry.players);
        writer.write_number_field(entry.year);
    }
    return writer.bytes();
}

double calendar_year(std::string_view date_text) {
    // The year is the last four characters: a text of 10 is cut from position 6. The min keeps the
    // unsigned subtraction from wrapping on a shorter text, which is passed on whole.
    return number_field_value(
        date_text.substr(date_text.size() - std::min<std::size_t>(4, date_text.size())));
}

void load_roll_of_honour(GameState& state, const RecordFolder& folder) {
    // The result is not looked at, so whatever champions could be read from a damaged file still
    // go into the state.
    read_roll_of_honour(read_record_file(folder.file(ROLL_OF_HONOUR_FILE)).bytes,
                        state.roll_of_honour);
}

ChampionEntry champion_entry(const GameState& state, int owner, double year) {
    const Owner& champion = state.owners[owner];
    return ChampionEntry{champion.name, static_cast<double>(champion.money),
                         static_cast<double>(state.player_count), year};
}

void add_champion(RollOfHonour& roll, ChampionEntry champion) {
    // A full roll stays as it is and the new champion is dropped.
    if (roll.count >= ROLL_CAPACITY) return;
    roll.entries[++roll.count] = std::move(champion);
}

void show_roll_of_honour(Game& game) {
    Console& console = game.console;
    const RollOfHonour& roll = game.state.roll_of_honour;
    // Rounds up: with 20 rows to a page, 41 champions would need (41 + 19) / 20 = 3 pages. An
    // empty roll has none, so nothing is drawn and no key is awaited.
    const int pages = (roll.count + ROLL_PAGE_ROWS - 1) / ROLL_PAGE_ROWS;
    int number = 0;
    for (int page = 1; page <= pages; ++page) {
        console.clear_screen();
        console.set_colour(LIGHT_MAGENTA);
        console.print_text(
            "CHAMPIONS ROLL OF HONOUR                   Year   No of players  Total Prize");
        console.end_line();
        // The number runs on across pages, so what is left after it sets the length of the last
        // page.
        const int rows = std::min(roll.count - number, ROLL_PAGE_ROWS);
        for (int i = 1; i <= rows; ++i) {
            ++number;
            show_champion_row(console, 2 + i, number, roll.entries[number]);
        }
        console.set_colour(YELLOW);
        wait_for_any_key(console);
    }
}

}  // namespace turfdash
