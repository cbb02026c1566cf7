#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "test_files.h"
#include "whole_game.h"

namespace turfdash {
namespace {

// Two players whose names come out empty: one just presses Return at the name question, the
// other's answer starts with a comma.
const std::string NAMELESS_PLAYERS =
    "\r2\r"
    "\rDobbin\rTrigger\r"
    ",Kid\rShadowfax\rBinky\r";
// A game that the first of them wins, and in which the second enters the hall of fame too.
constexpr long NAMELESS_WIN = 80190;

void play_game(long tick) {
    WholeGame game(NAMELESS_PLAYERS, tick, Answers::mixed);
    game.backend.set_responder(game.players);
    game.play();
}

std::set<std::string> files_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The files a game writes read back clean at the next game, so the second game in a folder
// copies nothing aside, whatever the players' names were.
TEST(RecordRoundTrip, FilesTheGameWroteNeedNoBackupAtTheNextGame) {
    ScratchDirectory directory;
    directory.enter();
    play_game(NAMELESS_WIN);
    const std::string hall = read_bytes("HOOFBEAT.txt");
    const std::string roll = read_bytes("HOOFBEAT.ROL");
    ASSERT_TRUE(hall.starts_with(" (winner)\r\n")) << "the nameless winner heads the hall";
    ASSERT_NE(std::string::npos, hall.find("\r\n\r\n")) << "the other nameless player is in it";
    ASSERT_TRUE(roll.starts_with(" 1 \r\n\r\n")) << "the nameless champion";

    play_game(NAMELESS_WIN + 1);
    EXPECT_EQ((std::set<std::string>{"HOOFBEAT.ROL", "HOOFBEAT.txt"}), files_in(directory.path()));
}

}  // namespace
}  // namespace turfdash
