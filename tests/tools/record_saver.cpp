// Saves one game's result in a record folder, as the end of a game does, or tells how the record
// files there read: for the tests that kill a save at each of its system calls.
//   turfdash_record_saver FOLDER save NAME MONEY   exit 0 when both files were saved, 1 if not;
//                                                  what the player would be told on the output
//   turfdash_record_saver FOLDER read              one line per file: its name, whether it reads
//                                                  as the game writes it, and its records
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/hall_of_fame.h"
#include "records/record_file.h"
#include "records/record_keeping.h"
#include "records/roll_of_honour.h"
#include "terminal/terminal_record_folder.h"

using namespace turfdash;

namespace {

int save(const std::filesystem::path& folder, const std::string& name, double money) {
    GameState state;
    GameResults results{{ChampionEntry{name, money, 1, 2031}},
                        {FameEntry{name + " (winner)", money, 2031}}};
    TerminalRecordFolder records(folder);
    const RecordsKept kept = keep_game_records(state, results, records);
    for (const std::string& line : kept.told) std::printf("%s\n", line.c_str());
    return kept.all_in ? 0 : 1;
}

void show(const char* name, const FileContents& file, bool exact) {
    std::string shown;
    for (const char c : file.bytes)
        shown += c == '\r'   ? std::string("\\r")
                 : c == '\n' ? std::string("\\n")
                             : std::string(1, c);
    std::printf("%s %s %s\n", name,
                file.status == FileContents::Status::missing ? "missing"
                : exact                                      ? "whole"
                                                             : "damaged",
                shown.c_str());
}

int read(const std::filesystem::path& folder) {
    const FileContents roll_file = read_record_file(folder / ROLL_OF_HONOUR_FILE);
    RollOfHonour roll;
    show(ROLL_OF_HONOUR_FILE, roll_file, read_roll_of_honour(roll_file.bytes, roll));
    const FileContents hall_file = read_record_file(folder / HALL_OF_FAME_FILE);
    HallOfFame hall;
    show(HALL_OF_FAME_FILE, hall_file, read_hall_of_fame(hall_file.bytes, hall));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 2 ? argv[2] : "";
    if (command == "save" && argc == 5) return save(argv[1], argv[3], std::atof(argv[4]));
    if (command == "read" && argc == 3) return read(argv[1]);
    std::fprintf(stderr, "usage: %s FOLDER save NAME MONEY | FOLDER read\n", argv[0]);
    return 2;
}
