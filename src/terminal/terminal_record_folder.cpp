/*
 * Guards two kinds of record by different locks. The saved game's lock belongs to the folder
 * object and lasts until it is let go, while the records' lock is taken in begin_change and
 * released in end_change, around each change.
 */
#include "terminal/terminal_record_folder.h"

#include <utility>

#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"
#include "records/saved_game.h"
#include "terminal/saved_game_place.h"

namespace turfdash {

// The saved game's folder is declared before its lock, so it is ready when the lock is built from
// it.
TerminalRecordFolder::TerminalRecordFolder(const std::filesystem::path& path,
                                           const std::filesystem::path& state_directory,
                                           RecordsLock::WaitAMoment wait_a_moment)
    : RecordFolder(path),
      saved_game_folder_(saved_game_folder(path, state_directory)),
      saved_game_lock_(saved_game_folder_),
      wait_a_moment_(std::move(wait_a_moment)) {}

RecordFolder::SavedGameHold TerminalRecordFolder::saved_game_hold() const {
    if (saved_game_lock_.held()) return SavedGameHold::held;
    if (saved_game_lock_.held_elsewhere()) return SavedGameHold::held_elsewhere;
    return SavedGameHold::none;
}

std::filesystem::path TerminalRecordFolder::saved_game_file() const {
    if (saved_game_folder_.empty()) return {};
    return saved_game_folder_ / SAVED_GAME_FILE;
}

Problem TerminalRecordFolder::begin_change(Part part) {
    if (part == Part::saved_game) return std::nullopt;  // held by saved_game_lock_ already
    // Both files are locked in one call, so a change to either keeps out other games changing the
    // other.
    return records_lock_.take({file(HALL_OF_FAME_FILE), file(ROLL_OF_HONOUR_FILE)}, wait_a_moment_);
}

Problem TerminalRecordFolder::end_change(Part part) {
    if (part == Part::records) records_lock_.release();
    return std::nullopt;
}

}  // namespace turfdash
