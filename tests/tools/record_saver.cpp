// Saves one game's result in a record folder, as the end of a game does, or tells how the record
// files there read: for the tests that kill a save at each of its system calls.
//   turfdash_record_saver FOLDER save NAME MONEY    exit 0 when both files were saved, 1 if not;
//                                                   what the player would be told on the output
//   turfdash_record_saver FOLDER finish NAME MONEY  the same for a game that keeps the folder's
//                                                   saved game: saved at its results first, and
//                                                   the results taken in through it
//   turfdash_record_saver FOLDER last-race          saves the game after its last race, as the
//                                                   season does before the results
//   turfdash_record_saver FOLDER carry NAME MONEY   the next start in the folder: a game saved
//                                                   after its last race ends again, as `finish`
//                                                   with NAME's result; one saved with results not
//                                                   all in is carried on and they are saved; exit
//                                                   0 when nothing is left waiting
//   turfdash_record_saver FOLDER read               one line per file: its name, whether it reads
//                                                   as the game writes it, and its records
//   turfdash_record_saver FOLDER count NAME         how often NAME is a champion, and a winner
//                                                   in the hall of fame
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "game/game.h"
#include "game/schedule.h"
#include "records/hall_of_fame.h"
#include "records/record_file.h"
#include "records/record_keeping.h"
#include "records/roll_of_honour.h"
#include "season/save_points.h"
#include "terminal/terminal_record_folder.h"

using namespace turfdash;

namespace {

GameResults one_winner(const std::string& name, double money) {
    return GameResults{{ChampionEntry{name, money, 1, 2031}},
                       {FameEntry{name + std::string(WINNER_SUFFIX), money, 2031}}};
}

int told(const RecordsKept& kept) {
    for (const std::string& line : kept.told) std::printf("%s\n", line.c_str());
    return kept.all_in ? 0 : 1;
}

int save(const std::filesystem::path& folder, const std::string& name, double money) {
    GameState state;
    TerminalRecordFolder records(folder);
    return told(keep_game_records(state, one_winner(name, money), records));
}

// A game of one player, its winner, at the end of its season.
struct FinishedGame {
    FinishedGame() {
        state.player_count = 1;
        seed_computer_owners(state);
        assign_horse_owners(state);
    }
    ScriptedBackend backend;
    Console console{backend};
    GameState state = new_game_state();
    Random random{11};
    Game game{state, console, random};
};

int last_race(const std::filesystem::path& folder) {
    TerminalRecordFolder records(folder);
    SavedGameKeeper keeper(records);
    FinishedGame finished;
    const SavePoint point{YEARS_IN_A_GAME, RACES_PER_YEAR, SavePoint::Stage::end_of_season};
    return keeper.save(finished.game, point) ? 0 : 1;
}

int finish(const std::filesystem::path& folder, const std::string& name, double money) {
    TerminalRecordFolder records(folder);
    SavedGameKeeper keeper(records);
    FinishedGame finished;
    finished.state.owners[1].name = name + std::string(WINNER_SUFFIX);
    const GameResults results = one_winner(name, money);
    if (!keeper.save_results(finished.game, results)) return 1;
    return told(keep_game_records(finished.state, results, records, ResultsJournal::saved_game));
}

int carry(const std::filesystem::path& folder, const std::string& name, double money) {
    std::optional<SavedGameReading> found;
    {
        TerminalRecordFolder records(folder);
        found = SavedGameKeeper(records).read();
    }
    if (!found || found->status != SavedGameReading::Status::read) return 0;
    if (found->game.point.stage == SavePoint::Stage::end_of_season) {
        return finish(folder, name, money);
    }
    TerminalRecordFolder records(folder);
    SavedGameKeeper keeper(records);
    if (!found->game.results) return 0;
    if (keeper.results_in_records(*found->game.results)) return keeper.remove() ? 1 : 0;
    GameState state = found->game.state;
    return told(keep_game_records(state, found->game.results->results, records,
                                  ResultsJournal::saved_game));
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

int count(const std::filesystem::path& folder, const std::string& name) {
    RollOfHonour roll;
    read_roll_of_honour(read_record_file(folder / ROLL_OF_HONOUR_FILE).bytes, roll);
    HallOfFame hall;
    read_hall_of_fame(read_record_file(folder / HALL_OF_FAME_FILE).bytes, hall);
    const auto champions = std::count_if(roll.entries.begin(), roll.entries.begin() + roll.count,
                                         [&](const ChampionEntry& e) { return e.name == name; });
    const std::string winner = name + std::string(WINNER_SUFFIX);
    const auto winners = std::count_if(hall.entries.begin(), hall.entries.end(),
                                       [&](const FameEntry& e) { return e.name == winner; });
    std::printf("%ld %ld\n", static_cast<long>(champions), static_cast<long>(winners));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 2 ? argv[2] : "";
    if (command == "save" && argc == 5) return save(argv[1], argv[3], std::atof(argv[4]));
    if (command == "finish" && argc == 5) return finish(argv[1], argv[3], std::atof(argv[4]));
    if (command == "last-race" && argc == 3) return last_race(argv[1]);
    if (command == "carry" && argc == 5) return carry(argv[1], argv[3], std::atof(argv[4]));
    if (command == "read" && argc == 3) return read(argv[1]);
    if (command == "count" && argc == 4) return count(argv[1], argv[3]);
    std::fprintf(stderr,
                 "usage: %s FOLDER save NAME MONEY | FOLDER finish NAME MONEY | FOLDER last-race | "
                 "FOLDER carry NAME MONEY | "
                 "FOLDER read | FOLDER count NAME\n",
                 argv[0]);
    return 2;
}
