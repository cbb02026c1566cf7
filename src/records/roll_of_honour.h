#pragma once

#include <string>
#include <string_view>

#include "game/game.h"
#include "records/record_file.h"
#include "records/record_folder.h"

namespace turfdash {

inline constexpr const char* ROLL_OF_HONOUR_FILE = "HOOFBEAT.ROL";
inline constexpr int ROLL_PAGE_ROWS = 20;

// Fills the roll from the bytes of a roll-of-honour file: a count line, then four lines per
// champion, oldest first. The count is taken as the whole number of champions it announces,
// held to 0 to ROLL_CAPACITY, and only champions whose four lines are all there are read.
// True when the file holds just the champions its count announces, every line read whole (see
// RecordReader::read_whole).
bool read_roll_of_honour(std::string_view bytes, RollOfHonour& roll);
std::string roll_of_honour_bytes(const RollOfHonour& roll);

// The calendar year of a "MM-DD-YYYY" date: its last four characters read as a number.
double calendar_year(std::string_view date_text);

// Reads "HOOFBEAT.ROL" in the folder; a missing file gives an empty roll.
void load_roll_of_honour(GameState& state, const RecordFolder& folder);
// The champion owner `owner` makes in `year`.
ChampionEntry champion_entry(const GameState& state, int owner, double year);
// Adds the newest champion, unless the roll is full.
void add_champion(RollOfHonour& roll, ChampionEntry champion);
// The roll in pages of twenty, each ended by any key.
void show_roll_of_honour(Game& game);

}  // namespace turfdash
