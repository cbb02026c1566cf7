#pragma once

#include <filesystem>
#include <utility>

#include "disk/problem.h"
#include "records/record_folder.h"

namespace turfdash {

// A record folder for tests, at a path of the test's: it holds the saved game or not as the test
// says, and its changes begin and end as the test says (a browser's storage may refuse a change
// or fail to keep one). It takes no lock: a test that needs two games kept apart uses the
// terminal's folder.
class ScratchFolder : public RecordFolder {
public:
    explicit ScratchFolder(std::filesystem::path path, SavedGameHold hold = SavedGameHold::held)
        : RecordFolder(std::move(path)), hold_(hold) {}

    SavedGameHold saved_game_hold() const override { return hold_; }

    Problem refuse_records;    // why a change of the records cannot begin
    Problem records_not_kept;  // why a change of the records is not kept at its end
    int records_changes = 0;   // changes of the records begun
    int open_changes = 0;      // changes begun and not yet ended

protected:
    Problem begin_change(Part part) override {
        if (part == Part::records) {
            if (refuse_records) return refuse_records;
            ++records_changes;
        }
        ++open_changes;
        return std::nullopt;
    }
    Problem end_change(Part part) override {
        --open_changes;
        return part == Part::records ? records_not_kept : std::nullopt;
    }

private:
    SavedGameHold hold_;
};

}  // namespace turfdash
