/*
 * Runs a change of a folder's files from begin_change() to end_change(), by way of a FolderChange
 * that drops its folder once it is refused or ended.
 */
#include "records/record_folder.h"

#include "disk/careful_write.h"
#include "records/saved_game.h"

namespace turfdash {

FolderChange RecordFolder::change_records() { return FolderChange(*this, Part::records); }

FolderChange RecordFolder::change_saved_game() { return FolderChange(*this, Part::saved_game); }

std::filesystem::path RecordFolder::saved_game_file() const { return file(SAVED_GAME_FILE); }

Problem RecordFolder::remove_file(const std::filesystem::path& file) {
    // Qualified, or the call would find this method again and recurse.
    return turfdash::remove_file(file);
}

FolderChange::FolderChange(RecordFolder& folder, RecordFolder::Part part)
    : folder_(&folder), part_(part), refused_(folder.begin_change(part)) {
    // Without a folder, finish() does nothing, so a refused change is not ended.
    if (refused_) folder_ = nullptr;
}

Problem FolderChange::finish() {
    if (!folder_) return std::nullopt;
    // The folder is dropped first, so the destructor's finish() cannot end the change twice.
    return std::exchange(folder_, nullptr)->end_change(part_);
}

}  // namespace turfdash
