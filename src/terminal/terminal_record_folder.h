#pragma once

#include <filesystem>

#include "records/record_folder.h"
#include "terminal/records_lock.h"
#include "terminal/saved_game_lock.h"

namespace turfdash {

// The terminal's record folder: a folder on the disk, whose saved game this game holds for as
// long as it runs unless another game in the folder does (SavedGameLock), and whose record files
// change under RecordsLock. On a disk every careful write is kept for good as it is made, so a
// change ends with its last write.
class TerminalRecordFolder : public RecordFolder {
public:
    explicit TerminalRecordFolder(const std::filesystem::path& path);
    SavedGameHold saved_game_hold() const override;

protected:
    Problem begin_change(Part part) override;
    Problem end_change(Part part) override;

private:
    SavedGameLock saved_game_lock_;
    RecordsLock records_lock_;
};

}  // namespace turfdash
