#include "terminal/terminal_record_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/hall_of_fame.h"
#include "records/record_keeping.h"
#include "records/roll_of_honour.h"
#include "scratch_folder.h"
#include "test_files.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

struct TerminalRecordFolderTest : testing::Test {
    ScratchDirectory directory;

    // Plays the end of `games` games at once in each round, each in the folder `folder_of` gives
    // it, each a process of its own: every one must keep its results.
    void end_games_together(int rounds, int games, const std::function<fs::path(int)>& folder_of) {
        for (int round = 0; round < rounds; ++round) {
            std::vector<pid_t> children;
            for (int g = 0; g < games; ++g) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    TerminalRecordFolder folder(folder_of(g));
                    GameState state;
                    load_hall_of_fame(state, folder);
                    load_roll_of_honour(state, folder);
                    const std::string name = "R" + std::to_string(round) + "G" + std::to_string(g);
                    ::_exit(records_saved(state, one_winner(name, 1000 + round), folder) ? 0 : 1);
                }
                children.push_back(child);
            }
            for (const pid_t child : children) {
                int status = 0;
                ASSERT_EQ(child, ::waitpid(child, &status, 0));
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
            }
        }
    }

    void expect_every_champion_once(const fs::path& store, int rounds, int games) {
        RollOfHonour roll;
        EXPECT_TRUE(read_roll_of_honour(read_bytes(store / ROLL_OF_HONOUR_FILE), roll));
        EXPECT_EQ(rounds * games, roll.count);
        const auto first = roll.entries.begin();
        const auto last = first + roll.count;
        for (int round = 0; round < rounds; ++round) {
            for (int g = 0; g < games; ++g) {
                const std::string name = "R" + std::to_string(round) + "G" + std::to_string(g);
                EXPECT_EQ(1, std::count_if(
                                 first, last,
                                 [&](const ChampionEntry& entry) { return entry.name == name; }))
                    << name;
            }
        }
        HallOfFame hall;
        EXPECT_TRUE(read_hall_of_fame(read_bytes(store / HALL_OF_FAME_FILE), hall));
        EXPECT_EQ(1000 + rounds - 1, hall.entries[1].prize);
        EXPECT_EQ(1000 + rounds - 1, hall.entries[games].prize);
    }

    static int entries_in(const fs::path& folder) {
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
        return files;
    }
};

// Games ending at the same moment in one folder, many times over: every champion is kept, and
// both files always read as the game writes them.
TEST_F(TerminalRecordFolderTest, GamesEndingTogetherAllKeepTheirResults) {
    constexpr int ROUNDS = 40;
    constexpr int GAMES = 3;
    end_games_together(ROUNDS, GAMES, [&](int) { return directory.path(); });
    expect_every_champion_once(directory.path(), ROUNDS, GAMES);
    EXPECT_EQ(2, entries_in(directory.path()));  // no temporary file and no backup left behind
}

// Players whose game folders link their record files to one store: the games keep each other
// out of the store itself, so none loses another's champion.
TEST_F(TerminalRecordFolderTest, FoldersLinkedToOneStoreKeepEveryResult) {
    constexpr int ROUNDS = 20;
    constexpr int GAMES = 4;
    const fs::path store = directory / "store";
    fs::create_directory(store);
    for (int g = 0; g < GAMES; ++g) {
        const fs::path folder = directory / ("player" + std::to_string(g));
        fs::create_directory(folder);
        fs::create_symlink(store / HALL_OF_FAME_FILE, folder / HALL_OF_FAME_FILE);
        fs::create_symlink(fs::path("..") / "store" / ROLL_OF_HONOUR_FILE,
                           folder / ROLL_OF_HONOUR_FILE);
    }
    end_games_together(ROUNDS, GAMES,
                       [&](int g) { return directory / ("player" + std::to_string(g)); });
    expect_every_champion_once(store, ROUNDS, GAMES);
    EXPECT_EQ(2, entries_in(store));
}

TEST_F(TerminalRecordFolderTest, FirstGameInAFolderHoldsItsSavedGame) {
    TerminalRecordFolder first(directory.path());
    EXPECT_EQ(RecordFolder::SavedGameHold::held, first.saved_game_hold());
    TerminalRecordFolder second(directory.path());
    EXPECT_EQ(RecordFolder::SavedGameHold::held_elsewhere, second.saved_game_hold());
    TerminalRecordFolder nowhere(directory / "missing");
    EXPECT_EQ(RecordFolder::SavedGameHold::none, nowhere.saved_game_hold());
    EXPECT_EQ(directory / "HOOFBEAT.SAV", first.file("HOOFBEAT.SAV"));
}

// At its closing screen a game is done with the saved game: a game started then keeps its own.
TEST_F(TerminalRecordFolderTest, AGameThatLetsGoOfItsSavedGameLetsTheNextOneHoldIt) {
    TerminalRecordFolder finished(directory.path());
    ASSERT_EQ(RecordFolder::SavedGameHold::held, finished.saved_game_hold());
    finished.let_go_of_saved_game();
    EXPECT_EQ(RecordFolder::SavedGameHold::none, finished.saved_game_hold());
    TerminalRecordFolder next(directory.path());
    EXPECT_EQ(RecordFolder::SavedGameHold::held, next.saved_game_hold());
}

// The first game killed while a second, unsaved one plays: a third is offered the first's game.
TEST_F(TerminalRecordFolderTest, AnUnsavedGameKeepsNoLaterGameFromTheSavedGame) {
    auto first = std::make_unique<TerminalRecordFolder>(directory.path());
    const TerminalRecordFolder second(directory.path());
    ASSERT_EQ(RecordFolder::SavedGameHold::held_elsewhere, second.saved_game_hold());
    first.reset();
    const TerminalRecordFolder third(directory.path());
    EXPECT_EQ(RecordFolder::SavedGameHold::held, third.saved_game_hold());
}

TEST_F(TerminalRecordFolderTest, TheSavedGameIsKeptBesideRecordsThePlayerMayWrite) {
    const fs::path state = directory / "state";
    const TerminalRecordFolder folder(directory.path(), state);
    EXPECT_EQ(directory / "HOOFBEAT.SAV", folder.saved_game_file());
    EXPECT_FALSE(fs::exists(state)) << "a state folder made where none is needed";
}

}  // namespace
}  // namespace turfdash
