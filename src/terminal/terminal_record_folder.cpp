#include "terminal/terminal_record_folder.h"

#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"

namespace turfdash {

TerminalRecordFolder::TerminalRecordFolder(const std::filesystem::path& path)
    : RecordFolder(path), saved_game_lock_(path) {}

RecordFolder::SavedGameHold TerminalRecordFolder::saved_game_hold() const {
    if (saved_game_lock_.held()) return SavedGameHold::held;
    if (saved_game_lock_.held_elsewhere()) return SavedGameHold::held_elsewhere;
    return SavedGameHold::none;
}

Problem TerminalRecordFolder::begin_change(Part part) {
    if (part == Part::saved_game) return std::nullopt;  // held by saved_game_lock_ already
    return records_lock_.take({file(HALL_OF_FAME_FILE), file(ROLL_OF_HONOUR_FILE)});
}

Problem TerminalRecordFolder::end_change(Part part) {
    if (part == Part::records) records_lock_.release();
    return std::nullopt;
}

}  // namespace turfdash
