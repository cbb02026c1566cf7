/*
 * Merges a finished game's results into the roll of honour and the hall of fame on disk, and can
 * pick up a merge that was stopped halfway. Each file has a stage: waiting, writing with the
 * digest of the bytes meant for it, or in. The stages are stored in the saved game before the
 * files are written, and settle() later compares digests to turn writing into in or back into
 * waiting. Only waiting results are merged, which keeps them from going in twice. Reading, merging
 * and writing all happen within one FolderChange, so no other game's results slip in between.
 */
#include "records/record_keeping.h"

#include <utility>

#include "console/screen.h"
#include "disk/careful_write.h"
#include "disk/digest.h"
#include "records/hall_of_fame.h"
#include "records/record_file.h"
#include "records/roll_of_honour.h"

namespace turfdash {
namespace {

using Step = RecordingStage::Step;

struct RecordKind {
    const char* file;
    const char* title;    // as the messages name it
    const char* table;    // within a sentence
    const char* entries;  // what the table holds
};

constexpr RecordKind HALL{HALL_OF_FAME_FILE, "Hall of fame", "hall of fame", "entries"};
constexpr RecordKind ROLL{ROLL_OF_HONOUR_FILE, "Roll of honour", "roll of honour", "champions"};

// Adds two lines: what was not saved and why, then what becomes of the results, which depends on
// the journal.
void tell_not_saved(std::vector<std::string>& lines, const RecordKind& kind,
                    const std::string& problem, ResultsJournal journal) {
    lines.push_back(std::string(kind.title) + " not saved in " + kind.file + ": " + problem + ".");
    lines.push_back(journal == ResultsJournal::saved_game
                        ? "This game's results wait in its saved game: the next game offers them."
                        : "This game's results were not kept in it.");
}

// The bare name will do when the copy lies beside the record file; a copy kept elsewhere, as when
// the file is a link into another folder, needs its full path to be found.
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

// Adds nothing when no old file was kept aside and the save met no problem, which is how a save
// that went well stays silent.
void tell(std::vector<std::string>& lines, const RecordKind& kind,
          const std::filesystem::path& file, const FileSaved& result, ResultsJournal journal) {
    if (!result.kept_as.empty()) {
        const std::string kept = std::string(kind.file) +
                                 (result.old_file_read ? " was damaged" : " could not be read") +
                                 ": it is kept as";
        // Within the screen's width: a name too long for it goes on a line of its own.
        const std::string name = shown_name(result.kept_as, file) + ".";
        // The 1 is the blank between the two parts. "HOOFBEAT.txt was damaged: it is kept as" has
        // 39 characters and "HOOFBEAT.txt.bak." 17, so together they need 57 columns.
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
    if (result.problem) tell_not_saved(lines, kind, *result.problem, journal);
}

FileSaved save(const std::filesystem::path& file, const std::string& bytes,
               const FileContents& old_file, bool old_read_whole) {
    FileSaved saved;
    saved.old_file_read = old_file.status == FileContents::Status::read;
    // An old file with something the merged table lacks is copied aside before it is replaced;
    // replace_file() reports the copy's name through kept_as.
    const OldFile old =
        must_keep_old_file(old_file, old_read_whole) ? OldFile::kept_aside : OldFile::replaced;
    saved.problem = replace_file(file, bytes, old, &saved.kept_as);
    return saved;
}

// A file being written holds the results once it holds the bytes being written.
void settle(RecordingStage& stage, const std::filesystem::path& file) {
    if (stage.step != Step::writing) return;
    // A stage still at writing does not tell whether the write happened, so the file itself is
    // asked. Bytes that differ send the stage back to waiting, and the results are merged afresh.
    const bool landed = content_digest(read_record_file(file).bytes) == stage.digest;
    // The digest matters only while writing, so it goes back to 0; stages that mean the same then
    // also compare equal.
    stage = RecordingStage{landed ? Step::in : Step::waiting, 0};
}

void settle(RecordingProgress& progress, const RecordFolder& folder) {
    settle(progress.roll, folder.file(ROLL_OF_HONOUR_FILE));
    settle(progress.hall, folder.file(HALL_OF_FAME_FILE));
}

std::optional<SavedGame> saved_at_results(const RecordFolder& folder) {
    const FileContents file = read_record_file(folder.saved_game_file());
    // A file cut short lacks its end, so it is not taken for a saved game.
    if (file.status != FileContents::Status::read || file.cut_short) return std::nullopt;
    SavedGameReading reading = read_saved_game(file.bytes);
    if (reading.status != SavedGameReading::Status::read || !reading.game.results) {
        return std::nullopt;
    }
    // The game is a member of a local, which a plain return would copy.
    return std::move(reading.game);
}

Problem write_saved_game(const RecordFolder& folder, const SavedGame& game) {
    return replace_file(folder.saved_game_file(), saved_game_bytes(game));
}

// Where the results are all in, the saved game has done its work: it goes, or, where it cannot,
// stays marked as done, which no game offers again.
Problem close_journal(RecordFolder& folder, SavedGame& game) {
    // No problem from remove_file() means the saved game is gone. Otherwise it is rewritten, and
    // the caller must already have put the finished progress in it, since that is the mark.
    if (!folder.remove_file(folder.saved_game_file())) return std::nullopt;
    return write_saved_game(folder, game);
}

}  // namespace

// The progress is a copy, so settling it here leaves the caller's as it was, and nothing is
// written.
bool results_in_records(const RecordFolder& folder, RecordingProgress progress) {
    settle(progress, folder);
    return progress.all_in();
}

std::optional<SavedGame> settle_results_on_their_way(const RecordFolder& folder) {
    std::optional<SavedGame> game = saved_at_results(folder);
    if (!game) return std::nullopt;
    // A reference into the game to be returned, so that settling it changes what the caller gets.
    RecordingProgress& progress = game->results->progress;
    const RecordingProgress before = progress;
    settle(progress, folder);
    // Written back only when it changed, and as well as it may: a saved game that cannot be
    // written keeps its answer for the next game to find again.
    if (progress != before) write_saved_game(folder, *game);
    return game;
}

RecordsKept keep_game_records(GameState& state, const GameResults& results, RecordFolder& folder,
                              ResultsJournal journal) {
    RecordsKept kept;
    std::vector<std::string>& lines = kept.told;
    // Begun before anything is read: with files read earlier, another game could save in between
    // and have its results overwritten.
    FolderChange change = folder.change_records();
    std::optional<SavedGame> saved;
    if (!change.refused()) {
        // Done without a journal too, since the saved game may be that of another, stopped game.
        // Its digests match only until this game rewrites the files, so it must be settled first.
        saved = settle_results_on_their_way(folder);
        if (!saved) journal = ResultsJournal::none;
    }
    RecordingProgress progress = saved ? saved->results->progress : RecordingProgress{};
    // Without a journal the saved game found is not this game's, and its stages say nothing about
    // these results: all of them start as waiting.
    if (journal == ResultsJournal::none) progress = RecordingProgress{};

    // The two stages are looked at separately. After a stop between the files the roll is in and
    // the hall waiting, so the champions are left out and only the offers are entered.
    const auto add_results = [&] {
        if (progress.roll.step == Step::waiting) {
            for (const ChampionEntry& champion : results.champions) {
                add_champion(state.roll_of_honour, champion);
            }
        }
        if (progress.hall.step == Step::waiting) {
            for (const FameEntry& offer : results.offers) {
                enter_hall_of_fame(state.hall_of_fame, offer);
            }
        }
    };
    const auto not_saved = [&](const std::string& why) {
        kept.all_in = false;
        tell_not_saved(lines, HALL, why, journal);
        tell_not_saved(lines, ROLL, why, journal);
    };
    if (const Problem& refused = change.refused()) {
        // Nothing may be read or written now, but the results still join the tables the state
        // already holds, for the screens that follow.
        add_results();
        not_saved(*refused);
        return kept;
    }

    const std::filesystem::path roll_path = folder.file(ROLL_OF_HONOUR_FILE);
    const FileContents roll_file = read_record_file(roll_path);
    // The flag says whether the table holds all the file did; save() needs it to decide whether
    // the old file is kept aside.
    const bool roll_exact = read_roll_of_honour(roll_file.bytes, state.roll_of_honour);
    const std::filesystem::path hall_path = folder.file(HALL_OF_FAME_FILE);
    const FileContents hall_file = read_record_file(hall_path);
    const bool hall_exact = read_hall_of_fame(hall_file.bytes, state.hall_of_fame);
    // Must come after both reads, which fill the tables from the files, and before the stages turn
    // to writing, when nothing would count as waiting.
    add_results();
    const std::string roll_bytes = roll_of_honour_bytes(state.roll_of_honour);
    const std::string hall_bytes = hall_of_fame_bytes(state.hall_of_fame);

    // The saved game learns what each file is about to hold before either is touched.
    if (journal == ResultsJournal::saved_game) {
        for (auto [stage, bytes] :
             {std::pair{&progress.roll, &roll_bytes}, std::pair{&progress.hall, &hall_bytes}}) {
            // A stage already in stays so, and its file is not written again below.
            if (stage->step == Step::waiting) *stage = {Step::writing, content_digest(*bytes)};
        }
        saved->results->progress = progress;
        // Without the digests noted, a stop during the writing could not be told from one before
        // it, so neither file is touched.
        if (const Problem unsaved = write_saved_game(folder, *saved)) {
            change.finish();
            not_saved("its saved game could not note them first (" + *unsaved + ")");
            return kept;
        }
    }

    FileSaved roll;
    if (progress.roll.step != Step::in) {
        roll = save(roll_path, roll_bytes, roll_file, roll_exact);
    }
    FileSaved hall;
    if (progress.hall.step != Step::in) {
        hall = save(hall_path, hall_bytes, hall_file, hall_exact);
    }
    kept.all_in = !roll.problem && !hall.problem;

    if (journal == ResultsJournal::saved_game) {
        // The files are read again and their digests decide what went in, so a file that was not
        // replaced goes back to waiting. This overrides all_in as worked out from the problems
        // above.
        settle(progress, folder);
        saved->results->progress = progress;
        kept.all_in = progress.all_in();
        if (kept.all_in) {
            close_journal(folder, *saved);
        } else {
            write_saved_game(folder, *saved);
        }
    }
    // Where the change as a whole is not kept, both tables are told as not saved, in place of the
    // separate notices below.
    if (const Problem not_kept = change.finish()) {
        not_saved(*not_kept);
        return kept;
    }
    // The hall is told first, though the roll is written first.
    tell(lines, HALL, hall_path, hall, journal);
    tell(lines, ROLL, roll_path, roll, journal);
    return kept;
}

}  // namespace turfdash
