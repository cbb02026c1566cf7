#pragma once

#include "records/record_folder.h"

namespace turfdash {

// The page's record folder: the browser's storage, mounted where the page puts it. The page holds
// the saved game for the tab that plays (a Web Lock it takes before the game starts); a change
// of the records takes the lock every tab of the site shares, brings the files in from the
// storage as the last tab left them and stores them before it lets go; a change of the saved game
// stores its files alone, under that same lock.
class PageRecordFolder : public RecordFolder {
public:
    PageRecordFolder();
    SavedGameHold saved_game_hold() const override;
    Problem remove_file(const std::filesystem::path& file) override;

protected:
    Problem begin_change(Part part) override;
    Problem end_change(Part part) override;
};

}  // namespace turfdash
