/*
 * Reads, writes, sets aside and removes the one saved game file of a folder. Every change to the
 * file goes through change_file, which asks the folder first and reports the first problem met.
 * Saving works only while the keeper holds the file, and letting go ends that for good.
 */
#include "season/save_points.h"

#include <string>

#include "console/colours.h"
#include "console/pauses.h"
#include "disk/careful_write.h"
#include "game/schedule.h"
#include "records/record_file.h"
#include "records/record_keeping.h"

namespace turfdash {

// The later members are worked out from file_, so it must be declared ahead of them. With the hold
// `none` both flags are false.
SavedGameKeeper::SavedGameKeeper(RecordFolder& folder)
    : folder_(folder),
      file_(folder.saved_game_file()),
      keeps_saves_(!file_.empty() && folder.saved_game_hold() == RecordFolder::SavedGameHold::held),
      beside_another_game_(folder.saved_game_hold() ==
                           RecordFolder::SavedGameHold::held_elsewhere) {}

// No file gives nothing at all, while one that cannot be read or is too big comes back as damaged
// with the reason, so that the caller can tell the players.
std::optional<SavedGameReading> SavedGameKeeper::read() const {
    if (has_no_place()) return std::nullopt;
    const FileContents file = read_record_file(file_);
    switch (file.status) {
        case FileContents::Status::missing:
            return std::nullopt;
        case FileContents::Status::unreadable:
            return SavedGameReading{SavedGameReading::Status::damaged, {}, file.problem};
        case FileContents::Status::read:
            break;
    }
    if (file.cut_short) {
        return SavedGameReading{SavedGameReading::Status::damaged, {}, "it is far too big"};
    }
    return read_saved_game(file.bytes);
}

// A refusal stops the change before it starts. Once it has run, finish is called even if it
// failed, and the change's own problem is reported ahead of the one from finish.
template <typename Change>
Problem SavedGameKeeper::change_file(Change change) {
    FolderChange kept = folder_.change_saved_game();
    if (const Problem& refused = kept.refused()) return refused;
    const Problem problem = change();
    const Problem not_kept = kept.finish();
    return problem ? problem : not_kept;
}

// The namespace must be named, or the call would find this member instead.
Problem SavedGameKeeper::left_alone() const { return turfdash::left_alone(file_); }

Problem SavedGameKeeper::set_aside(std::filesystem::path& kept_as) {
    return change_file([&] { return set_aside_file(file_, kept_as); });
}

Problem SavedGameKeeper::remove() {
    return change_file([&] { return folder_.remove_file(file_); });
}

// False means either that this game keeps no saves or that the write failed; only the second is
// told to the players.
bool SavedGameKeeper::save(Game& game, const SavePoint& point) {
    if (!keeps_saves()) return false;
    return write(game, saved_game_bytes(game.state, game.random, point));
}

// The save point is the last race of the last year, and the results are stored with their progress
// still empty.
bool SavedGameKeeper::save_results(Game& game, const GameResults& results) {
    if (!keeps_saves()) return false;
    const ResultsOnTheirWay on_their_way{results, {}};
    const SavePoint point{YEARS_IN_A_GAME, RACES_PER_YEAR, SavePoint::Stage::results};
    return write(game, saved_game_bytes(game.state, game.random, point, &on_their_way));
}

bool SavedGameKeeper::results_in_records(const ResultsOnTheirWay& results) const {
    return turfdash::results_in_records(folder_, results.progress);
}

bool SavedGameKeeper::write(Game& game, const std::string& bytes) {
    // A link left where the saved game goes leads nowhere the game would make a file.
    const auto write = [&] {
        return replace_file(file_, bytes, OldFile::replaced, nullptr, LinkToNoFile::refused);
    };
    if (const Problem problem = change_file(write)) {
        tell(game, std::string("Game not saved in ") + SAVED_GAME_FILE + ": " + *problem + ".");
        return false;
    }
    return true;
}

void SavedGameKeeper::forget(Game& game) {
    // A game that does not keep saves must not remove the file, but it still lets go of its hold.
    if (keeps_saves()) {
        if (const Problem problem = remove()) {
            // Still there: no other game may take it for a game yet to be played.
            tell(game, std::string("The saved game in ") + SAVED_GAME_FILE +
                           " could not be removed: " + *problem + ".");
            return;
        }
    }
    let_go();
}

void SavedGameKeeper::let_go() {
    keeps_saves_ = false;
    folder_.let_go_of_saved_game();
}

void SavedGameKeeper::tell(Game& game, const std::string& line) {
    // Only the first failure is told, so a game that cannot be saved is not stopped at every save
    // point.
    if (failure_told_) return;
    failure_told_ = true;
    Console& console = game.console;
    console.end_line();
    console.set_colour(LIGHT_RED);
    console.print_line(line);
    press_return(console);
}

}  // namespace turfdash
