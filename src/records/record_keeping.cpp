#include "records/record_keeping.h"

#include "records/hall_of_fame.h"
#include "records/record_file.h"
#include "records/roll_of_honour.h"

namespace turfdash {
namespace {

struct RecordKind {
    const char* file;
    const char* title;  // as the messages name it
    const char* fresh;  // what the game writes in place of a damaged file
};

constexpr RecordKind HALL{HALL_OF_FAME_FILE, "Hall of fame", "a new hall of fame"};
constexpr RecordKind ROLL{ROLL_OF_HONOUR_FILE, "Roll of honour", "a new roll of honour"};

void tell_not_saved(std::vector<std::string>& lines, const RecordKind& kind,
                    const std::string& problem) {
    lines.push_back(std::string(kind.title) + " not saved in " + kind.file + ": " + problem + ".");
    lines.push_back("This game's results were not kept in it.");
}

std::string shown_name(const std::filesystem::path& kept_as, const std::filesystem::path& file) {
    return kept_as.parent_path() == file.parent_path() ? kept_as.filename().string()
                                                       : kept_as.string();
}

void tell(std::vector<std::string>& lines, const RecordKind& kind,
          const std::filesystem::path& file, const SaveResult& result) {
    if (!result.kept_as.empty()) {
        lines.push_back(std::string(kind.file) +
                        " was damaged or could not be read: it is kept as " +
                        shown_name(result.kept_as, file) + ",");
        lines.push_back(std::string("and ") + kind.fresh + " holds this game's results.");
    }
    if (!result.saved) tell_not_saved(lines, kind, result.problem);
}

}  // namespace

std::vector<std::string> keep_game_records(GameState& state, const GameResults& results,
                                           RecordLock& lock,
                                           const std::filesystem::path& directory) {
    std::vector<std::string> lines;
    const auto add_results = [&] {
        for (const ChampionEntry& champion : results.champions) {
            add_champion(state.roll_of_honour, champion);
        }
        for (const FameEntry& offer : results.offers) enter_hall_of_fame(state.hall_of_fame, offer);
    };
    if (const std::string problem = lock.acquire(); !problem.empty()) {
        lock.release();
        add_results();
        tell_not_saved(lines, HALL, problem);
        tell_not_saved(lines, ROLL, problem);
        return lines;
    }

    const std::filesystem::path roll_path = directory / ROLL_OF_HONOUR_FILE;
    const RecordFile roll_file = read_record_file(roll_path);
    const bool roll_exact = read_roll_of_honour(roll_file.bytes, state.roll_of_honour);
    const std::filesystem::path hall_path = directory / HALL_OF_FAME_FILE;
    const RecordFile hall_file = read_record_file(hall_path);
    const bool hall_exact = read_hall_of_fame(hall_file.bytes, state.hall_of_fame);
    add_results();

    const SaveResult roll =
        replace_record_file(roll_path, roll_of_honour_bytes(state.roll_of_honour),
                            must_keep_old_file(roll_file, roll_exact));
    const SaveResult hall = replace_record_file(hall_path, hall_of_fame_bytes(state.hall_of_fame),
                                                must_keep_old_file(hall_file, hall_exact));
    const std::string not_kept = lock.release();
    state.roll_of_honour.keep_old_file = !roll.saved && must_keep_old_file(roll_file, roll_exact);
    state.hall_of_fame.keep_old_file = !hall.saved && must_keep_old_file(hall_file, hall_exact);
    if (!not_kept.empty()) {
        tell_not_saved(lines, HALL, not_kept);
        tell_not_saved(lines, ROLL, not_kept);
        return lines;
    }
    tell(lines, HALL, hall_path, hall);
    tell(lines, ROLL, roll_path, roll);
    return lines;
}

}  // namespace turfdash
