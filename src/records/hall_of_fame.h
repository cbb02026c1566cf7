#pragma once

#include <string>
#include <string_view>

#include "game/game.h"
#include "records/record_file.h"
#include "records/record_folder.h"

namespace turfdash {

inline constexpr const char* HALL_OF_FAME_FILE = "HOOFBEAT.txt";

// The entry that fills every place real results have not yet taken.
inline const FameEntry DEFAULT_FAME_ENTRY{"OSK PELLOW", 1, 1993};

// Fills the table from the bytes of a hall-of-fame file: three lines per entry, best first.
// An entry cut short, every entry after it and every entry with an empty name take the default
// entry. True when the file holds its 60 lines and nothing more, each read whole (see
// RecordReader::read_whole), so that replacing it loses nothing the game would not drop by its
// own rules.
bool read_hall_of_fame(std::string_view bytes, HallOfFame& table);
std::string hall_of_fame_bytes(const HallOfFame& table);

// Reads "HOOFBEAT.txt" in the folder; a missing file gives the twenty default entries.
void load_hall_of_fame(GameState& state, const RecordFolder& folder);
// Offers one player's result: it takes its place below every entry with an equal or greater
// prize, unless it is below the twentieth.
void enter_hall_of_fame(HallOfFame& table, FameEntry offered);
void show_hall_of_fame(Game& game);

}  // namespace turfdash
