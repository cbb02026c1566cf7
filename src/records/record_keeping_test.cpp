#include "records/record_keeping.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "disk/digest.h"
#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"
#include "records/saved_game.h"
#include "scratch_folder.h"
#include "test_files.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

struct RecordKeepingTest : testing::Test {
    ScratchDirectory directory;
    ScratchFolder folder{directory.path()};

    std::vector<std::string> keep(GameState& state, const GameResults& results) {
        return keep_game_records(state, results, folder).told;
    }
    GameState loaded() { return loaded_from(folder); }
    static GameState loaded_from(const RecordFolder& records) {
        GameState state;
        load_hall_of_fame(state, records);
        load_roll_of_honour(state, records);
        return state;
    }
};

// Two games started from the same records: the one that ends second keeps the first one's
// results, and shows both.
TEST_F(RecordKeepingTest, GameEndingSecondKeepsTheResultsOfTheFirst) {
    GameState first = loaded();
    GameState second = loaded();
    EXPECT_TRUE(keep(first, one_winner("ANN", 45000)).empty());
    EXPECT_TRUE(keep(second, one_winner("BOB", 30000)).empty());

    EXPECT_EQ(2, second.roll_of_honour.count);
    EXPECT_EQ("ANN", second.roll_of_honour.entries[1].name);
    EXPECT_EQ("BOB", second.roll_of_honour.entries[2].name);
    EXPECT_EQ("ANN (winner)", second.hall_of_fame.entries[1].name);
    EXPECT_EQ("BOB (winner)", second.hall_of_fame.entries[2].name);
    const GameState again = loaded();
    EXPECT_EQ(2, again.roll_of_honour.count);
    EXPECT_EQ("BOB (winner)", again.hall_of_fame.entries[2].name);
    // A game with no winner adds nothing to the roll and takes nothing from it.
    GameState third = loaded();
    EXPECT_TRUE(keep(third, GameResults{{}, {FameEntry{"CAT", 0, 2031}}}).empty());
    EXPECT_EQ(2, loaded().roll_of_honour.count);
}

TEST_F(RecordKeepingTest, DamagedFileIsKeptAsideOnceAndThePlayerToldItsName) {
    write_bytes(directory / HALL_OF_FAME_FILE, "DAMAGED");
    GameState state = loaded();
    const std::vector<std::string> told = keep(state, one_winner("ANN", 45000));
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ("HOOFBEAT.txt was damaged: it is kept as HOOFBEAT.txt.bak.", told[0]);
    EXPECT_EQ("The new hall of fame holds its readable entries and this game's results.", told[1]);
    EXPECT_EQ("DAMAGED", read_bytes(directory / "HOOFBEAT.txt.bak"));
    EXPECT_EQ("ANN (winner)", state.hall_of_fame.entries[1].name);

    // The same damage again, as a game killed before it could save would leave it: already
    // kept, so no second copy and nothing more to tell.
    write_bytes(directory / HALL_OF_FAME_FILE, "DAMAGED");
    GameState next = loaded();
    EXPECT_TRUE(keep(next, one_winner("BOB", 30000)).empty());
    EXPECT_FALSE(fs::exists(directory / "HOOFBEAT.txt.bak2"));
}

// The roll is linked to a file in a folder of a long name, which is kept aside there: its name
// is told on a line of its own, and every line stays within the screen's width.
TEST_F(RecordKeepingTest, NoticeOfAFileKeptAsideFitsTheScreen) {
    const fs::path far = directory / std::string(60, 'F');
    fs::create_directory(far);
    write_bytes(far / ROLL_OF_HONOUR_FILE, " 2 \r\nOLD HAND\r\n 9000 \r\n 2 \r\n 1995 \r\nHA");
    fs::create_symlink(far / ROLL_OF_HONOUR_FILE, directory / ROLL_OF_HONOUR_FILE);
    GameState state = loaded();
    const std::vector<std::string> told = keep(state, one_winner("ANN", 45000));
    EXPECT_EQ((std::vector<std::string>{
                  "HOOFBEAT.ROL was damaged: it is kept as",
                  (far / "HOOFBEAT.ROL.bak").string() + ".",
                  "The new roll of honour holds its readable champions and this game's results.",
              }),
              told);
    for (const std::string& line : told) {
        if (line.find(far.string()) == std::string::npos) {
            EXPECT_LT(line.size(), 80u) << line;
        }
    }
    EXPECT_EQ("OLD HAND", loaded().roll_of_honour.entries[1].name);
    EXPECT_EQ("ANN", loaded().roll_of_honour.entries[2].name);
}

TEST_F(RecordKeepingTest, RecordsNotSavedAreToldInPlainWords) {
    fs::create_directories(directory / ROLL_OF_HONOUR_FILE / "inside");
    GameState state = loaded();
    const std::vector<std::string> told = keep(state, one_winner("ANN", 45000));
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(
        "Roll of honour not saved in HOOFBEAT.ROL: the old file could not be copied aside "
        "first (something that is not a plain file has its name).",
        told[0]);
    EXPECT_EQ("This game's results were not kept in it.", told[1]);
    EXPECT_EQ("ANN", state.roll_of_honour.entries[1].name);  // shown all the same
    EXPECT_EQ("ANN (winner)", loaded().hall_of_fame.entries[1].name);
}

TEST_F(RecordKeepingTest, RecordsTheStorageCouldNotKeepAreToldAsNotSaved) {
    const struct {
        const char* busy;
        const char* not_kept;
        bool written;
    } cases[] = {
        {"another game kept the records busy for too long", "", false},
        {"", "the browser's storage is full", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busy);
        fs::remove(directory / HALL_OF_FAME_FILE);
        GameState state = loaded();
        // A folder as a browser's storage gives one: its answers are the test's.
        ScratchFolder storage(directory.path());
        if (*c.busy) storage.refuse_records = c.busy;
        if (*c.not_kept) storage.records_not_kept = c.not_kept;
        const std::vector<std::string> told =
            keep_game_records(state, one_winner("ANN", 45000), storage).told;
        const std::string why = std::string(c.busy) + c.not_kept;
        EXPECT_EQ((std::vector<std::string>{
                      "Hall of fame not saved in HOOFBEAT.txt: " + why + ".",
                      "This game's results were not kept in it.",
                      "Roll of honour not saved in HOOFBEAT.ROL: " + why + ".",
                      "This game's results were not kept in it.",
                  }),
                  told);
        EXPECT_EQ("ANN (winner)", state.hall_of_fame.entries[1].name);  // shown all the same
        EXPECT_EQ(c.written, fs::exists(directory / HALL_OF_FAME_FILE));
        EXPECT_EQ(0, storage.open_changes) << "every change begun is ended";
    }
}

// A game that holds the folder's saved game and has saved it at its results.
struct JournalTest : RecordKeepingTest {
    void save_at_results(const GameResults& results, RecordingProgress progress = {}) {
        GameState state = new_game_state();
        state.player_count = 1;
        seed_computer_owners(state);
        assign_horse_owners(state);
        const ResultsOnTheirWay way{results, progress};
        write_bytes(folder.saved_game_file(),
                    saved_game_bytes(state, Random(5), {3, 5, SavePoint::Stage::results}, &way));
    }
    RecordsKept keep_through_the_saved_game(const GameResults& results) {
        GameState state = loaded();
        return keep_game_records(state, results, folder, ResultsJournal::saved_game);
    }
    std::optional<RecordingProgress> progress_saved() const {
        if (!fs::exists(folder.saved_game_file())) return std::nullopt;
        const SavedGameReading reading = read_saved_game(read_bytes(folder.saved_game_file()));
        if (!reading.game.results) return std::nullopt;
        return reading.game.results->progress;
    }
    int champions_named(const std::string& name) {
        const GameState state = loaded();
        return static_cast<int>(
            std::count_if(state.roll_of_honour.entries.begin(),
                          state.roll_of_honour.entries.begin() + state.roll_of_honour.count,
                          [&](const ChampionEntry& entry) { return entry.name == name; }));
    }
    int hall_entries_named(const std::string& name) {
        const GameState state = loaded();
        return static_cast<int>(
            std::count_if(state.hall_of_fame.entries.begin(), state.hall_of_fame.entries.end(),
                          [&](const FameEntry& entry) { return entry.name == name; }));
    }
};

TEST_F(JournalTest, ResultsGoInOnceAndTheSavedGameGoes) {
    const GameResults ann = one_winner("ANN", 45000);
    save_at_results(ann);
    const RecordsKept kept = keep_through_the_saved_game(ann);
    EXPECT_TRUE(kept.all_in);
    EXPECT_TRUE(kept.told.empty());
    EXPECT_FALSE(fs::exists(folder.saved_game_file()));
    EXPECT_EQ(1, champions_named("ANN"));
    EXPECT_EQ(1, hall_entries_named("ANN (winner)"));
}

// A game stopped while it wrote its results, at each point of the writing: carried on, it finds
// by their digests which files hold them already, and writes only the rest.
TEST_F(JournalTest, GameStoppedWhileWritingWritesOnlyWhatDidNotGoIn) {
    using Step = RecordingStage::Step;
    const GameResults ann = one_winner("ANN", 45000);
    const struct {
        const char* what;
        bool roll_written;
        bool hall_written;
    } cases[] = {
        {"stopped before either file", false, false},
        {"stopped between the roll and the hall", true, false},
        {"stopped once both were written", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(directory / HALL_OF_FAME_FILE);
        fs::remove(directory / ROLL_OF_HONOUR_FILE);
        GameState earlier = loaded();
        ASSERT_TRUE(records_saved(earlier, one_winner("BOB", 30000), folder));
        // What the stopped game was writing: the files with its results merged in.
        GameState merged = loaded();
        add_champion(merged.roll_of_honour, ann.champions[0]);
        enter_hall_of_fame(merged.hall_of_fame, ann.offers[0]);
        const std::string roll = roll_of_honour_bytes(merged.roll_of_honour);
        const std::string hall = hall_of_fame_bytes(merged.hall_of_fame);
        save_at_results(
            ann, {{Step::writing, content_digest(roll)}, {Step::writing, content_digest(hall)}});
        if (c.roll_written) write_bytes(directory / ROLL_OF_HONOUR_FILE, roll);
        if (c.hall_written) write_bytes(directory / HALL_OF_FAME_FILE, hall);

        EXPECT_TRUE(keep_through_the_saved_game(ann).all_in);
        EXPECT_EQ(1, champions_named("ANN"));
        EXPECT_EQ(1, hall_entries_named("ANN (winner)"));
        EXPECT_EQ(1, champions_named("BOB"));
        EXPECT_FALSE(fs::exists(folder.saved_game_file()));
    }
}

// Another game ending in the folder first settles the stopped game's saved game, so that the
// stopped game, carried on later, neither loses its results nor writes them twice.
TEST_F(JournalTest, AnotherGameEndingFirstSettlesTheStoppedGame) {
    using Step = RecordingStage::Step;
    const GameResults ann = one_winner("ANN", 45000);
    GameState merged = loaded();
    add_champion(merged.roll_of_honour, ann.champions[0]);
    enter_hall_of_fame(merged.hall_of_fame, ann.offers[0]);
    const std::string roll = roll_of_honour_bytes(merged.roll_of_honour);
    save_at_results(ann,
                    {{Step::writing, content_digest(roll)},
                     {Step::writing, content_digest(hall_of_fame_bytes(merged.hall_of_fame))}});
    write_bytes(directory / ROLL_OF_HONOUR_FILE, roll);  // stopped before the hall

    GameState other = loaded();
    ASSERT_TRUE(keep_game_records(other, one_winner("CAT", 20000), folder).all_in);
    EXPECT_EQ((RecordingProgress{{Step::in, 0}, {Step::waiting, 0}}), progress_saved());

    EXPECT_TRUE(keep_through_the_saved_game(ann).all_in);
    EXPECT_EQ(1, champions_named("ANN"));
    EXPECT_EQ(1, hall_entries_named("ANN (winner)"));
    EXPECT_EQ(1, champions_named("CAT"));
    EXPECT_FALSE(fs::exists(folder.saved_game_file()));
}

// Records that cannot be saved now leave the results waiting in the saved game, and say so.
TEST_F(JournalTest, ResultsNotSavedWaitInTheSavedGame) {
    const GameResults ann = one_winner("ANN", 45000);
    save_at_results(ann);
    fs::create_directories(directory / HALL_OF_FAME_FILE / "inside");
    const RecordsKept kept = keep_through_the_saved_game(ann);
    EXPECT_FALSE(kept.all_in);
    ASSERT_EQ(2u, kept.told.size());  // the roll went in
    EXPECT_EQ("This game's results wait in its saved game: the next game offers them.",
              kept.told[1]);
    using Step = RecordingStage::Step;
    EXPECT_EQ((RecordingProgress{{Step::in, 0}, {Step::waiting, 0}}), progress_saved());

    fs::remove_all(directory / HALL_OF_FAME_FILE);
    EXPECT_TRUE(keep_through_the_saved_game(ann).all_in);
    EXPECT_EQ(1, champions_named("ANN"));
    EXPECT_EQ(1, hall_entries_named("ANN (winner)"));

    // A lock that stays busy leaves them waiting too.
    save_at_results(ann);
    folder.refuse_records = "another game kept the records busy for too long";
    EXPECT_FALSE(keep_through_the_saved_game(ann).all_in);
    EXPECT_EQ(RecordingProgress{}, progress_saved());
}

// Root playing in a folder anyone may write, such as /tmp, where another user put the hall of
// fame as a link to one of root's own files: the file is neither read as the hall of fame nor
// written, and no copy of it is made; the player is told why in plain words.
TEST_F(RecordKeepingTest, HallOfFameLinkedByAnotherUserToRootsFileIsLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t NOBODY = 65534;
    const fs::path own = directory / "own";
    const fs::path secret = own / "secret";
    fs::create_directory(own);
    write_bytes(secret, "ROOT'S OWN\r\n 9000 \r\n 2000 \r\n");
    fs::permissions(secret, fs::perms(0600));
    const fs::path shared = directory / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const fs::path link = shared / HALL_OF_FAME_FILE;
    fs::create_symlink(secret, link);
    ASSERT_EQ(0, ::lchown(link.c_str(), NOBODY, NOBODY));
    ScratchFolder in_shared(shared);

    GameState state;
    load_hall_of_fame(state, in_shared);
    EXPECT_EQ(DEFAULT_FAME_ENTRY, state.hall_of_fame.entries[1]);
    const std::vector<std::string> told =
        keep_game_records(state, one_winner("ANN", 45000), in_shared).told;
    EXPECT_EQ((std::vector<std::string>{
                  "Hall of fame not saved in HOOFBEAT.txt: it is a link another user put there.",
                  "This game's results were not kept in it.",
              }),
              told);
    EXPECT_EQ("ROOT'S OWN\r\n 9000 \r\n 2000 \r\n", read_bytes(secret));
    EXPECT_EQ(fs::perms(0600), fs::status(secret).permissions() & fs::perms::all);
    EXPECT_EQ(1, std::distance(fs::directory_iterator(own), fs::directory_iterator()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ("ANN", loaded_from(in_shared).roll_of_honour.entries[1].name);
}

}  // namespace
}  // namespace turfdash
