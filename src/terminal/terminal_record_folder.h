#pragma once

#include <filesystem>

#include "records/record_folder.h"
#include "terminal/records_lock.h"
#include "terminal/saved_game_lock.h"

namespace turfdash {

// The terminal's record folder: a folder on the disk, whose record files change under
// RecordsLock. Its saved game is kept beside the records, or, where the player may not make
// files there, in his own state folder `state_directory` (see saved_game_place.h); this game
// holds it from its start until it lets go of it, unless another game keeping it does
// (SavedGameLock, on the folder the saved game is kept in). On a disk every careful write is
// kept for good as it is made, so a change ends with its last write. While another game saves
// the records, this one waits through `wait_a_moment`.
class TerminalRecordFolder : public RecordFolder {
public:
    explicit TerminalRecordFolder(
        const std::filesystem::path& path, const std::filesystem::path& state_directory = {},
        RecordsLock::WaitAMoment wait_a_moment = RecordsLock::sleep_a_moment);
    SavedGameHold saved_game_hold() const override;
    std::filesystem::path saved_game_file() const override;
    void let_go_of_saved_game() override { saved_game_lock_.release(); }

protected:
    Problem begin_change(Part part) override;
    Problem end_change(Part part) override;

private:
    std::filesystem::path saved_game_folder_;  // empty when there is none
    SavedGameLock saved_game_lock_;
    RecordsLock records_lock_;
    RecordsLock::WaitAMoment wait_a_moment_;
};

}  // namespace turfdash
