#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "disk/problem.h"
#include "records/record_file.h"
#include "records/record_folder.h"
#include "records/record_keeping.h"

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
    void let_go_of_saved_game() override { let_go_after = records_changes; }

    Problem refuse_records;    // why a change of the records cannot begin
    Problem records_not_kept;  // why a change of the records is not kept at its end
    int records_changes = 0;   // changes of the records begun
    int open_changes = 0;      // changes begun and not yet ended
    int let_go_after = -1;     // the changes of the records begun when the game let go of the
                               // saved game; -1 while it holds it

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

// A game with one player, its winner, ending in 2031 with `money`.
inline GameResults one_winner(const std::string& name, double money) {
    return GameResults{{ChampionEntry{name, money, 1, 2031}},
                       {FameEntry{name + " (winner)", money, 2031}}};
}

// Saves `results` as the end of a game does: true when both files were saved (a damaged file
// kept aside is told, and saved all the same).
inline bool records_saved(GameState& state, const GameResults& results, RecordFolder& folder) {
    return keep_game_records(state, results, folder).all_in;
}

// Whether the record file at `file` would be copied aside before the next save replaced it,
// `read` being how its table is read: what the game writes never is.
template <typename Table>
bool old_file_would_be_kept(const std::filesystem::path& file,
                            bool (*read)(std::string_view, Table&)) {
    const FileContents contents = read_record_file(file);
    Table table;
    return must_keep_old_file(contents, read(contents.bytes, table));
}

}  // namespace turfdash
