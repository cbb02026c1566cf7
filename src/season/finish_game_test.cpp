/*
 * Plays the end of a game from the final standings to the closing screen and checks the two record
 * files, the players' names and the screens shown. The fixture sets up three players in a
 * directory of their own and loads the records; a test may then change money, dates or files
 * before play() types the keys and runs finish_game. A test that puts a record file in place
 * itself has to load it again, because the fixture's load came before it. The keeper used here
 * saves no game, so results go straight into the records.
 */
#include "season/finish_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "disk/careful_write.h"
#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"
#include "scratch_folder.h"
#include "scripted_game.h"
#include "season/season.h"
#include "season/start_up.h"
#include "test_files.h"

namespace turfdash {
namespace {

// One hall of fame entry as it stands in the file: name, money and year on lines of their own,
// each number with a blank on both sides.
constexpr std::string_view DEFAULT_LINES = "OSK PELLOW\r\n 1 \r\n 1993 \r\n";

// The hall of fame file holds twenty entries, so a test asks for twenty less the players who got
// in.
std::string default_lines(int entries) {
    std::string out;
    for (int k = 0; k < entries; ++k) out += DEFAULT_LINES;
    return out;
}

// The end of a three-player game, played in a directory of its own. The keys suit the final
// standings' space-bar wait as well as a game with no standings screen yet: a blank typed into
// the hall of fame's prompt is dropped with the rest of the line.
struct FinishGameTest : testing::Test {
    // The directory is entered first because the tests name their files without a path. The player
    // count is set before the owners are seeded and the horses assigned, and both records are
    // loaded last, while the directory is still empty.
    FinishGameTest() {
        directory.enter();
        g.backend.keep_screens = true;
        g.backend.set_date({1998, 6, 15});
        g.state.player_count = 3;
        seed_computer_owners(g.state);
        assign_horse_owners(g.state);
        set_money({{"ALICE", 45000}, {"BOB", 30000}, {"CAROL", 12000}});
        // The first owner after the three players; 20000 keeps this one behind ALICE, so a player
        // leads unless a test says otherwise.
        g.state.owners[4].money = 20000;
        load_hall_of_fame(g.state, folder);
        load_roll_of_honour(g.state, folder);
    }

    // Players are numbered from 1 in the order given. The player count is not touched, so a list
    // should name all three.
    void set_money(std::initializer_list<std::pair<const char*, long>> players) {
        int k = 0;
        for (const auto& [name, money] : players) {
            ++k;
            g.state.owners[k].name = name;
            g.state.owners[k].money = money;
        }
    }

    // Typical keys are a blank for the standings, Return for the hall of fame, k for the roll of
    // honour and Return for the closing screen. One more Return is needed where a notes screen
    // comes before the tables.
    void play(std::string_view keys) {
        g.backend.type(keys);
        SavedGameKeeper keeps_none(folder);
        finish_game(g.game, folder, keeps_none);
    }

    // Looks through every kept screen, since the one sought has often been replaced by the time
    // the game ends.
    bool shown(std::string_view text) const {
        return std::any_of(
            g.backend.screens.begin(), g.backend.screens.end(),
            [&](const Screen& s) { return s.text().find(text) != std::string::npos; });
    }

    // Lists all that is in the directory, so a stray backup or leftover file shows up in a
    // comparison.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Must be declared before `folder`, which is built from its path.
    ScratchDirectory directory;
    ScratchFolder folder{directory.path(), RecordFolder::SavedGameHold::none};
    ScriptedGame g;
};

TEST(EndOfRacing, OpensWithTheStudiosTwoLines) {
    ScriptedGame g;
    g.console.print_text("old screen");
    show_end_of_racing(g.console);
    EXPECT_EQ("OSK: That's the end of racing.", g.row(1));
    EXPECT_EQ(10, g.colour(1, 1));
    EXPECT_EQ("", g.row(2));
    EXPECT_EQ("TAVIN CRANDEL: Here's the prize money results:", g.row(3));
    EXPECT_EQ(9, g.colour(3, 1));
    EXPECT_EQ(4, g.console.screen().row());
    EXPECT_EQ(30, g.backend.ticks_elapsed());  // the line pause between them
}

TEST_F(FinishGameTest, WholeEndOfGameStoresBothRecordsAndTheNextGameLoadsThem) {
    play(" \rk\r");

    EXPECT_EQ("ALICE (winner)", g.state.owners[1].name);
    EXPECT_EQ("BOB", g.state.owners[2].name);
    EXPECT_EQ((std::set<std::string>{"HOOFBEAT.ROL", "HOOFBEAT.txt"}), files());
    // The roll has plain "ALICE" while the hall below has "ALICE (winner)": the champion's entry
    // is made before the suffix is added to the name, and the offers to the hall are made after
    // it.
    EXPECT_EQ(" 1 \r\nALICE\r\n 45000 \r\n 3 \r\n 1998 \r\n", read_bytes("HOOFBEAT.ROL"));
    EXPECT_EQ(
        "ALICE (winner)\r\n 45000 \r\n 1998 \r\nBOB\r\n 30000 \r\n 1998 \r\n"
        "CAROL\r\n 12000 \r\n 1998 \r\n" +
            default_lines(17),
        read_bytes("HOOFBEAT.txt"));

    // Guards the two look-ups from the end of the list that follow.
    ASSERT_GE(g.backend.screens.size(), 3u);
    const Screen& closing = g.backend.screens.back();
    EXPECT_EQ("Press [RETURN] to finish", closing.row_text(23));
    const Screen& roll = g.backend.screens[g.backend.screens.size() - 2];
    EXPECT_EQ(" 1 . ALICE", roll.row_text(3).substr(0, 10));
    EXPECT_EQ("Press a key", roll.row_text(23));
    EXPECT_TRUE(shown(" 1 . ALICE (winner)"));

    // A second game on the same folder must read back just what the first one stored.
    ScriptedGame next("\r1\rANN\rRED\rBLUE\r");
    SavedGameKeeper keeps_none(folder);
    start_up(next.game, folder, keeps_none);
    EXPECT_EQ(g.state.hall_of_fame.entries, next.state.hall_of_fame.entries);
    EXPECT_EQ(1, next.state.roll_of_honour.count);
    EXPECT_EQ((ChampionEntry{"ALICE", 45000, 3, 1998}), next.state.roll_of_honour.entries[1]);
    // Neither file may look damaged to its own reader, or the next save would move it aside.
    EXPECT_FALSE(old_file_would_be_kept(directory / HALL_OF_FAME_FILE, read_hall_of_fame));
    EXPECT_FALSE(old_file_would_be_kept(directory / ROLL_OF_HONOUR_FILE, read_roll_of_honour));
}

TEST_F(FinishGameTest, PlayersLevelAtTheTopBothWinInPlayerOrder) {
    set_money({{"ANN", 50000}, {"BEN", 10000}, {"CAT", 50000}});
    play(" \rk\r");
    // ANN and CAT both equal the leading 50000, so the count is 2, and they stand in player order.
    EXPECT_EQ(" 2 \r\nANN\r\n 50000 \r\n 3 \r\n 1998 \r\nCAT\r\n 50000 \r\n 3 \r\n 1998 \r\n",
              read_bytes("HOOFBEAT.ROL"));
    EXPECT_EQ("ANN (winner)", g.state.hall_of_fame.entries[1].name);
    EXPECT_EQ("CAT (winner)", g.state.hall_of_fame.entries[2].name);
    EXPECT_EQ("BEN", g.state.hall_of_fame.entries[3].name);
}

TEST_F(FinishGameTest, ComputerOwnerAloneInFrontLeavesNobodyAWinnerAndNoRollShown) {
    g.state.owners[5].money = 60000;
    // The winners are found by comparing each player with the owner in position 1. Owner 5 goes
    // there with 60000 and the others fill the positions from 2 on, so no player matches.
    int position = 1;
    g.state.standings_order[position++] = 5;  // as the final standings sort it
    for (int owner = 1; owner <= OWNER_COUNT; ++owner) {
        if (owner != 5) g.state.standings_order[position++] = owner;
    }
    // There is no k among the keys: with no champion the roll of honour is not shown and does not
    // wait for one.
    play(" \r\r");

    EXPECT_EQ("ALICE", g.state.owners[1].name);
    // The roll is still written, with a count of nought.
    EXPECT_EQ(" 0 \r\n", read_bytes("HOOFBEAT.ROL"));
    EXPECT_FALSE(shown("CHAMPIONS ROLL OF HONOUR"));
    EXPECT_EQ("ALICE", g.state.hall_of_fame.entries[1].name);  // still offered
    EXPECT_EQ("Press [RETURN] to finish", g.backend.screens.back().row_text(23));
}

// The leading sum is 0 and all three players equal it, so all three are champions. The hall's
// default entries hold 1 each, which an offer of 0 does not beat.
TEST_F(FinishGameTest, NoPrizeWonByAnyoneMakesEveryPlayerAWinnerButNoneEntersTheHall) {
    set_money({{"ANN", 0}, {"BEN", 0}, {"CAT", 0}});
    g.state.owners[4].money = 0;
    play(" \rk\r");
    EXPECT_EQ(3, g.state.roll_of_honour.count);
    EXPECT_EQ((ChampionEntry{"CAT", 0, 3, 1998}), g.state.roll_of_honour.entries[3]);
    EXPECT_EQ(default_lines(20), read_bytes("HOOFBEAT.txt"));
}

TEST_F(FinishGameTest, GameEndingPastMidnightOnNewYearsEveStoresTheNewYear) {
    g.backend.set_date({2027, 12, 31});
    g.backend.set_date_after_midnight({2028, 1, 1});
    // Five ticks are left and the line pause alone takes 30, so the date has changed by the time
    // the results are made and their year is read.
    g.backend.set_tick(TICKS_PER_DAY - 5);  // midnight strikes during the opening lines
    play(" \rk\r");
    EXPECT_EQ(2028, g.state.roll_of_honour.entries[1].year);
    EXPECT_EQ(2028, g.state.hall_of_fame.entries[1].year);
}

TEST_F(FinishGameTest, RecordThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    const std::string old_hall = default_lines(20);
    write_bytes("HOOFBEAT.txt", old_hall);
    load_hall_of_fame(g.state, folder);
    // The hall of fame is a link to a file in a folder that has gone.
    std::filesystem::rename("HOOFBEAT.txt", "OLD HALL");
    // The link's target folder does not exist, so the file cannot be written through it; the link
    // itself must survive.
    std::filesystem::create_symlink("gone/HOOFBEAT.txt", "HOOFBEAT.txt");
    play(" \r\rk\r");

    EXPECT_EQ(old_hall, read_bytes("OLD HALL"));
    EXPECT_TRUE(std::filesystem::is_symlink("HOOFBEAT.txt"));
    EXPECT_EQ(" 1 \r\nALICE\r\n 45000 \r\n 3 \r\n 1998 \r\n", read_bytes("HOOFBEAT.ROL"));
    const auto notice =
        std::find_if(g.backend.screens.begin(), g.backend.screens.end(), [](const Screen& s) {
            return s.text().find(
                       "Hall of fame not saved in HOOFBEAT.txt: its folder is missing.\n"
                       "This game's results were not kept in it.\n") != std::string::npos;
        });
    ASSERT_NE(g.backend.screens.end(), notice);
    // One record failing does not hold up the other: the roll was saved and is not mentioned.
    EXPECT_EQ(std::string::npos, notice->text().find("Roll of honour not saved"));
    EXPECT_EQ("Press [RETURN] to finish", g.backend.screens.back().row_text(23));
    EXPECT_TRUE(shown("CHAMPIONS ROLL OF HONOUR"));
}

TEST_F(FinishGameTest, WriteProtectedHallOfFameIsLeftAloneAndNamed) {
    const std::string old_hall = default_lines(20);
    write_bytes("HOOFBEAT.txt", old_hall);
    // Read-only for everybody, set before the load and still in force when the results are saved.
    std::filesystem::permissions("HOOFBEAT.txt", std::filesystem::perms(0444));
    load_hall_of_fame(g.state, folder);
    play(" \r\rk\r");
    EXPECT_EQ(old_hall, read_bytes("HOOFBEAT.txt"));
    EXPECT_TRUE(
        shown("Hall of fame not saved in HOOFBEAT.txt: it is write-protected.\n"
              "This game's results were not kept in it.\n"));
    EXPECT_EQ(" 1 \r\nALICE\r\n 45000 \r\n 3 \r\n 1998 \r\n", read_bytes("HOOFBEAT.ROL"));
}

TEST_F(FinishGameTest, DamagedRecordWithNoRoomForAnotherBackupSaysSo) {
    write_bytes("HOOFBEAT.txt", "DAMAGED");
    // Takes every backup name there is, so the damaged file cannot be moved aside and must
    // therefore not be replaced.
    for (int n = 1; n <= BACKUP_LIMIT; ++n) write_bytes(backup_path("HOOFBEAT.txt", n), "");
    load_hall_of_fame(g.state, folder);
    play(" \r\rk\r");
    EXPECT_EQ("DAMAGED", read_bytes("HOOFBEAT.txt"));
    EXPECT_TRUE(
        shown("Hall of fame not saved in HOOFBEAT.txt: 999 old copies of it are in "
              "the way.\n"));
    EXPECT_EQ("Press [RETURN] to finish", g.backend.screens.back().row_text(23));
}

TEST_F(FinishGameTest, DirectoryGoneBeforeTheEndReportsBothRecords) {
    // This removes only an empty directory, which it is as long as loading the records creates no
    // files.
    std::filesystem::remove(directory.path());
    play(" \r\rk\r");
    EXPECT_TRUE(shown("Hall of fame not saved in HOOFBEAT.txt: its folder is missing.\n"));
    EXPECT_TRUE(shown("Roll of honour not saved in HOOFBEAT.ROL: its folder is missing.\n"));
    EXPECT_EQ("Press [RETURN] to finish", g.backend.screens.back().row_text(23));
}

TEST_F(FinishGameTest, RollThatCouldNotBeReadIsNeverReplaced) {
    // A directory under the roll's name cannot be read as a file, and the folder inside it shows
    // afterwards whether it was disturbed.
    std::filesystem::create_directories("HOOFBEAT.ROL/champions");
    load_roll_of_honour(g.state, folder);
    EXPECT_EQ(0, g.state.roll_of_honour.count);
    play(" \r\rk\r");

    EXPECT_TRUE(std::filesystem::is_directory("HOOFBEAT.ROL/champions"));
    EXPECT_TRUE(
        shown("Roll of honour not saved in HOOFBEAT.ROL: the old file could not be copied\naside"));
    EXPECT_EQ("ALICE (winner)", g.state.hall_of_fame.entries[1].name);
    EXPECT_TRUE(std::filesystem::is_regular_file("HOOFBEAT.txt"));
    EXPECT_EQ("Press [RETURN] to finish", g.backend.screens.back().row_text(23));
}

TEST_F(FinishGameTest, DamagedRollIsKeptBesideTheNewOne) {
    // The count promises three champions, but only OLD HAND is complete and the second breaks off
    // within its money. The new roll therefore holds two: OLD HAND and ALICE.
    const std::string damaged = " 3 \r\nOLD HAND\r\n 9000 \r\n 2 \r\n 1995 \r\nHALF\r\n 10";
    write_bytes("HOOFBEAT.ROL", damaged);
    // With .bak already taken, the damaged roll has to go to .bak2 and this copy must stay as it
    // is.
    write_bytes("HOOFBEAT.ROL.bak", "an earlier copy");
    load_roll_of_honour(g.state, folder);
    play(" \r\rk\r");

    EXPECT_TRUE(
        shown("HOOFBEAT.ROL was damaged: it is kept as HOOFBEAT.ROL.bak2.\nThe new roll of "
              "honour holds its readable champions and this game's results.\n"));
    EXPECT_EQ(damaged, read_bytes("HOOFBEAT.ROL.bak2"));
    EXPECT_EQ("an earlier copy", read_bytes("HOOFBEAT.ROL.bak"));
    EXPECT_EQ(" 2 \r\nOLD HAND\r\n 9000 \r\n 2 \r\n 1995 \r\nALICE\r\n 45000 \r\n 3 \r\n 1998 \r\n",
              read_bytes("HOOFBEAT.ROL"));
    // Only the roll was damaged, so the hall of fame gets no backup.
    EXPECT_FALSE(std::filesystem::exists("HOOFBEAT.txt.bak"));
}

}  // namespace
}  // namespace turfdash
