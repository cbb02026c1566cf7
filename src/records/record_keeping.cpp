#include "records/record_keeping.h"

#include "console/screen.h"
#include "disk/careful_write.h"
#include "records/hall_of_fame.h"
#include "records/record_file.h"
#include "records/roll_of_honour.h"

namespace turfdash {
namespace {

struct RecordKind {
    const char* file;
    const char* title;    // as the messages name it
    const char* table;    // within a sentence
    const char* entries;  // what the table holds
};

constexpr RecordKind HALL{HALL_OF_FAME_FILE, "Hall of fame", "hall of fame", "entries"};
constexpr RecordKind ROLL{ROLL_OF_HONOUR_FILE, "Roll of honour", "roll of honour", "champions"};

void tell_not_saved(std::vector<std::string>& lines, const RecordKind& kind,
                    const std::string& problem) {
    lines.push_back(std::string(kind.title) + " not saved in " + kind.file + ": " + problem + ".");
    lines.push_back("This game's results were not kept in it.");
}

std::string shown_name(const std::filesystem::path& kept_as, const std::filesystem::path& file) {
    return kept_as.parent_path() == file.parent_path() ? kept_as.filename().string()
                                                       : kept_as.string();
}

// How saving one file went: what it was kept as first, if it was, and why it was not saved, if
// it was not.
struct FileSaved {
    std::filesystem::path kept_as;
    bool old_file_read = false;  // what the old file held was read, and merged
    Problem problem;
};

void tell(std::vector<std::string>& lines, const RecordKind& kind,
          const std::filesystem::path& file, const FileSaved& result) {
    if (!result.kept_as.empty()) {
        const std::string kept = std::string(kind.file) +
                                 (result.old_file_read ? " was damaged" : " could not be read") +
                                 ": it is kept as";
        // Within the screen's width: a name too long for it goes on a line of its own.
        const std::string name = shown_name(result.kept_as, file) + ".";
        if (kept.size() + 1 + name.size() < static_cast<std::size_t>(SCREEN_COLUMNS)) {
            lines.push_back(kept + " " + name);
        } else {
            lines.push_back(kept);
            lines.push_back(name);
        }
        lines.push_back(result.old_file_read
                            ? std::string("The new ") + kind.table + " holds its readable " +
                                  kind.entries + " and this game's results."
                            : std::string("A new ") + kind.table + " holds this game's results.");
    }
    if (result.problem) tell_not_saved(lines, kind, *result.problem);
}

FileSaved save(const std::filesystem::path& file, const std::string& bytes,
               const FileContents& old_file, bool old_read_whole) {
    FileSaved saved;
    saved.old_file_read = old_file.status == FileContents::Status::read;
    const OldFile old =
        must_keep_old_file(old_file, old_read_whole) ? OldFile::kept_aside : OldFile::replaced;
    saved.problem = replace_file(file, bytes, old, &saved.kept_as);
    return saved;
}

}  // namespace

std::vector<std::string> keep_game_records(GameState& state, const GameResults& results,
                                           RecordFolder& folder) {
    std::vector<std::string> lines;
    const auto add_results = [&] {
        for (const ChampionEntry& champion : results.champions) {
            add_champion(state.roll_of_honour, champion);
        }
        for (const FameEntry& offer : results.offers) enter_hall_of_fame(state.hall_of_fame, offer);
    };
    FolderChange change = folder.change_records();
    if (const Problem& refused = change.refused()) {
        add_results();
        tell_not_saved(lines, HALL, *refused);
        tell_not_saved(lines, ROLL, *refused);
        return lines;
    }

    const std::filesystem::path roll_path = folder.file(ROLL_OF_HONOUR_FILE);
    const FileContents roll_file = read_record_file(roll_path);
    const bool roll_exact = read_roll_of_honour(roll_file.bytes, state.roll_of_honour);
    const std::filesystem::path hall_path = folder.file(HALL_OF_FAME_FILE);
    const FileContents hall_file = read_record_file(hall_path);
    const bool hall_exact = read_hall_of_fame(hall_file.bytes, state.hall_of_fame);
    add_results();

    const FileSaved roll =
        save(roll_path, roll_of_honour_bytes(state.roll_of_honour), roll_file, roll_exact);
    const FileSaved hall =
        save(hall_path, hall_of_fame_bytes(state.hall_of_fame), hall_file, hall_exact);
    if (const Problem not_kept = change.finish()) {
        tell_not_saved(lines, HALL, *not_kept);
        tell_not_saved(lines, ROLL, *not_kept);
        return lines;
    }
    tell(lines, HALL, hall_path, hall);
    tell(lines, ROLL, roll_path, roll);
    return lines;
}

}  // namespace turfdash
