#pragma once

#include "records/record_folder.h"

namespace turfdash {

// The page's record folder: the browser's storage, mounted where the page puts it. The page holds
// the saved game for the tab that plays it (a lock every tab shares, held while the tab has a
// saved game); every change, of the records or of the saved game, takes the records' lock every
// tab of the site shares, brings the files in from the storage as the last tab left them and
// stores the files it changed, in one transaction, before it lets go.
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
