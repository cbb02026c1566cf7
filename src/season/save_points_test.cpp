#include "season/save_points.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "scratch_folder.h"
#include "scripted_game.h"
#include "test_files.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

// Every name under `folder`, with where it links to, or its permissions and what it holds.
std::map<fs::path, std::string> contents_of(const fs::path& folder) {
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (fs::is_symlink(entry.symlink_status())) {
            contents[path] = "link to " + fs::read_symlink(path).string();
        } else if (entry.is_regular_file()) {
            const auto mode = static_cast<int>(entry.status().permissions() & fs::perms::all);
            contents[path] = std::to_string(mode) + " " + read_bytes(path);
        } else {
            contents[path] = "folder";
        }
    }
    return contents;
}

int times_in(const std::string& text, const std::string& line) {
    int times = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++times;
    }
    return times;
}

// A saved game the player set up so that the game may not write it is left as it is, through
// every save point and the end of the game: nothing is made where a link to no file leads, a
// write-protected file is neither written nor removed. The player is told once.
TEST(SavePoints, SavedGameTheGameMayNotWriteIsLeftAsItIs) {
    const struct {
        const char* what;
        std::function<void(const fs::path& folder)> set_up;
        const char* told;
    } cases[] = {
        {"a link to no file",
         [](const fs::path& folder) {
             fs::create_directory(folder / "elsewhere");
             fs::create_symlink(folder / "elsewhere" / "SAVED", folder / SAVED_GAME_FILE);
         },
         "Game not saved in HOOFBEAT.SAV: it is a link that leads to no file"},
        {"a write-protected file",
         [](const fs::path& folder) {
             write_bytes(folder / SAVED_GAME_FILE, "TURFDASH SAVED GAME 1\nthe player's own\n");
             fs::permissions(folder / SAVED_GAME_FILE, fs::perms(0444));
         },
         "Game not saved in HOOFBEAT.SAV: it is write-protected"},
        {"a link to a write-protected file",
         [](const fs::path& folder) {
             write_bytes(folder / "KEPT.SAV", "TURFDASH SAVED GAME 1\nthe player's own\n");
             fs::permissions(folder / "KEPT.SAV", fs::perms(0400));
             fs::create_symlink("KEPT.SAV", folder / SAVED_GAME_FILE);
         },
         "Game not saved in HOOFBEAT.SAV: it is write-protected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory directory;
        ScratchFolder folder(directory.path());
        c.set_up(directory.path());
        const std::map<fs::path, std::string> before = contents_of(directory.path());

        ScriptedGame g("\r\r\r\r");
        SavedGameKeeper keeper(folder);
        ASSERT_TRUE(keeper.keeps_saves());
        keeper.save(g.game, SavePoint{1, 1, SavePoint::Stage::meeting});
        keeper.save(g.game, SavePoint{1, 2, SavePoint::Stage::meeting});
        keeper.forget(g.game);

        EXPECT_EQ(before, contents_of(directory.path()));
        EXPECT_EQ(1, times_in(g.console.screen().text(), c.told)) << g.console.screen().text();
        EXPECT_EQ(1, times_in(g.console.screen().text(), "PRESS RETURN"));
    }
}

}  // namespace
}  // namespace turfdash
