/*
 * Keeps a table of the highest prize totals: turns it from file bytes into entries and back,
 * places offers in it and draws it on the console. Loading fills the table in the game state, and
 * the screen is drawn from there. The writer puts out name, prize and year in the order the reader
 * takes them, so the two must change together.
 */
#include "records/hall_of_fame.h"

#include <optional>
#include <utility>

#include "console/colours.h"

namespace turfdash {

bool read_hall_of_fame(std::string_view bytes, HallOfFame& table) {
    RecordReader reader(bytes);
    bool complete = true;
    for (FameEntry& entry : table.entries) {
        std::optional<std::string> name;
        std::optional<double> prize;
        std::optional<double> year;
        if (complete) {
            name = reader.read_text_field();
            prize = reader.read_number_field();
            year = reader.read_number_field();
            complete = name && prize && year;
        }
        // An empty name leaves complete set: its three lines are used up, and the next entry still
        // starts at its own name.
        if (complete && !name->empty()) {
            entry = FameEntry{std::move(*name), *prize, *year};
        } else {
            entry = DEFAULT_FAME_ENTRY;
        }
    }
    return complete && reader.read_whole();
}

std::string hall_of_fame_bytes(const HallOfFame& table) {
    RecordWriter writer;
    for (const FameEntry& entry : table.entries) {
        writer.write_text_field(entry.name);
        writer.write_number_field(entry.prize);
        writer.write_number_field(entry.year);
    }
    return writer.bytes();
}

void load_hall_of_fame(GameState& state, const RecordFolder& folder) {
    // The result is not needed here, as each place gets an entry even from a damaged file.
    read_hall_of_fame(read_record_file(folder.file(HALL_OF_FAME_FILE)).bytes, state.hall_of_fame);
}

void enter_hall_of_fame(HallOfFame& table, FameEntry offered) {
    auto& entries = table.entries;
    // A tie with the last entry passes here but changes nothing, since the loop swaps only on a
    // strictly smaller prize.
    if (entries[FAME_ENTRIES].prize > offered.prize) return;
    // The carried entry changes places wherever it beats the entry standing there, so it ends
    // below every entry with an equal or greater prize and the last one drops out.
    FameEntry carried = std::move(offered);
    // Offering 45 to 50, 40, 40, 30: it takes second place, the first 40 passes its equal and
    // takes the last place, and 30 drops out.
    for (FameEntry& entry : entries) {
        if (entry.prize < carried.prize) std::swap(entry, carried);
    }
}

// The table's columns: the name cut to its width, then the year and the total prize.
constexpr std::size_t NAME_WIDTH = 48;
// A one-digit rank with its blanks and point takes five columns, so a name of 48 characters ends
// at column 53, just before the year.
constexpr int YEAR_COLUMN = 54;
constexpr int PRIZE_COLUMN = 60;

void show_hall_of_fame(Game& game) {
    Console& console = game.console;
    console.clear_screen();
    console.set_colour(LIGHT_MAGENTA);
    console.print_text("Name                                                 Year  Total Prize");
    console.end_line();
    for (int k = 1; k <= FAME_ENTRIES; ++k) {
        const FameEntry& entry = game.state.hall_of_fame.entries[k];
        console.set_colour(YELLOW);
        console.move_cursor(1 + k, 1);
        console.print_number(k);
        console.print_text(". ");
        console.set_colour(LIGHT_GREY);
        console.print_text(std::string_view(entry.name).substr(0, NAME_WIDTH));
        console.end_line();
        console.move_cursor(1 + k, YEAR_COLUMN);
        console.print_using("####", entry.year);
        console.end_line();
        console.move_cursor(1 + k, PRIZE_COLUMN);
        console.print_using("\x9C ###,###", entry.prize);
        console.end_line();
    }
    console.end_line();
    console.read_line("Press RETURN", false);
}

}  // namespace turfdash
