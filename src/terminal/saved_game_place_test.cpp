/*
 * Checks where a saved game is kept, from the bare choice up to real folders on disk. The first
 * tests feed facts and paths to the functions that need no disk. The fixture then builds a score
 * folder and a player's home, and most of its tests look at them from a child process that may not
 * write the score folder. The child reports in text, an empty report meaning that all is well, and
 * the parent does the expecting.
 */
#include "terminal/saved_game_place.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "terminal/terminal_record_folder.h"
#include "test_files.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

// The cases go through the order of the choice: a game beside the records, then one in the state
// folder, then a writable record folder, then a known state folder. The last two cases differ in
// the writable flag alone and must agree.
TEST(SavedGamePlaceTest, WhereTheSavedGameGoes) {
    constexpr auto RECORDS = SavedGamePlace::records_folder;
    constexpr auto STATE = SavedGamePlace::state_folder;
    constexpr auto NOWHERE = SavedGamePlace::nowhere;
    const struct {
        SavedGamePlaceFacts facts;  // beside records, in state folder, writable, state known
        SavedGamePlace place;
    } cases[] = {
        // clang-format off
        {{false, false, true,  true},  RECORDS},  // an ordinary folder
        {{false, false, true,  false}, RECORDS},
        {{false, false, false, true},  STATE},    // a shared score folder
        {{false, false, false, false}, NOWHERE},  // ... and a player without a home
        {{true,  false, false, true},  RECORDS},  // a game saved in the score folder before
        {{true,  false, false, false}, RECORDS},
        {{true,  true,  false, true},  RECORDS},  // the folder's own comes first
        {{true,  true,  true,  true},  RECORDS},
        {{false, true,  false, true},  STATE},    // a game in progress in the state folder
        {{false, true,  true,  true},  STATE},    // ... kept there once the folder may be written
        // clang-format on
    };
    for (const auto& c : cases) {
        const SavedGamePlaceFacts& f = c.facts;
        EXPECT_EQ(c.place, choose_saved_game_place(f))
            << "beside " << f.saved_beside_records << ", in state " << f.saved_in_state_folder
            << ", writable " << f.records_folder_writable << ", state known "
            << f.state_folder_known;
    }
}

// Names must stay apart as well as be legal: a "-" in a path is written "%2D" and a "%" is written
// "%25", so neither can pass for a separator or an escape. A dot is escaped at the start of the
// name alone, where it would hide the folder.
TEST(SavedGamePlaceTest, EachRecordFolderHasAStateFolderOfItsOwn) {
    const struct {
        const char* records;
        const char* name;
    } cases[] = {
        {"/srv/games/turfdash", "srv-games-turfdash"},
        {"/home/ann/Scores", "home-ann-Scores"},
        {"/srv/turf-dash", "srv-turf%2Ddash"},  // never the same as /srv/turf/dash
        {"/srv/turf/dash", "srv-turf-dash"},
        {"/srv/50%", "srv-50%25"},
        {"/srv/the scores", "srv-the%20scores"},
        {"/.scores", "%2Escores"},  // no hidden folder
        {"/srv/.scores", "srv-.scores"},
        {"/srv/\xC3\x89"
         "curie",
         "srv-%C3%89curie"},
        {"/", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, state_folder_name(c.records)) << c.records;
}

TEST(SavedGamePlaceTest, ALongPathIsCutShortAndKeptApart) {
    // The name would be 308 characters long. The paths ending in "/one" and "/two" differ beyond
    // the 183 characters that are kept, so the digest alone tells them apart.
    const std::string deep = "/srv/" + std::string(300, 'a');
    const std::string name = state_folder_name(deep + "/one");
    EXPECT_EQ(200u, name.size());
    EXPECT_EQ(0u, name.find("srv-aaaa"));
    EXPECT_NE(name, state_folder_name(deep + "/two"));
    EXPECT_EQ(name, state_folder_name(deep + "/one"));
}

// A score folder that the player may not make files in, his own state folder, and the place
// the game chooses for his saved game.
struct SharedScoreFolderTest : testing::Test {
    static constexpr uid_t NOBODY = 65534;

    SharedScoreFolderTest() {
        fs::create_directories(records);
        fs::create_directories(home);
        // Lets other users pass through the scratch folder; without it the child, once it is the
        // user nobody, could not reach the folders inside.
        fs::permissions(directory.path(), fs::perms(0755));
        // As root the fixture would own the home, and nobody could not make a state folder in it.
        if (::geteuid() == 0) {
            EXPECT_EQ(0, ::chown(home.c_str(), NOBODY, NOBODY));
        }
    }
    // The body runs before the members are destroyed, so the score folder is writable again by the
    // time its parent directory object goes.
    ~SharedScoreFolderTest() override { fs::permissions(records, fs::perms(0755)); }

    // What `look` says (empty when all is well), as a player who may not make files in
    // `records`: root may write any folder, so as root it is the user nobody who looks; anyone
    // else finds the folder read-only.
    std::string kept_out(const std::function<std::string()>& look) const {
        // Readable and open to enter, but closed to new files for everyone but root.
        fs::permissions(records, fs::perms(0555));
        int said[2];
        if (::pipe(said) != 0) return "no pipe";
        // Giving up root cannot be undone, so it is done in a child and the test process keeps its
        // rights.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(said[0]);
            std::string text;
            // The user id goes last: once it is given up, the process may no longer change its
            // groups.
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
                // Sent back as a report, so a child that could not change user fails the test
                // rather than passing it as root.
                text = "cannot play as nobody";
            } else {
                text = look();
            }
            (void)!::write(said[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(said[1]);
        std::string text;
        char bytes[256];
        // The loop ends when no writer is left, which needs the parent's own writing end closed
        // first. Reading before waiting for the child also means that a report larger than the
        // pipe holds cannot leave both stuck.
        for (ssize_t got; (got = ::read(said[0], bytes, sizeof bytes)) > 0;)
            text.append(bytes, got);
        ::close(said[0]);
        ::waitpid(child, nullptr, 0);
        return text;
    }

    // An empty text for a match lets reports be strung together with + and compared with "" at the
    // end.
    static std::string expect_file(const fs::path& expected, const TerminalRecordFolder& folder) {
        if (folder.saved_game_file() == expected) return "";
        return "saved game at '" + folder.saved_game_file().string() + "', not '" +
               expected.string() + "'";
    }

    // Members are built in the order they are declared, and the paths below are made from this
    // one, so it has to stay first.
    ScratchDirectory directory;
    const fs::path records = directory / "scores";
    const fs::path home = directory / "home";
    const fs::path state = home / ".local" / "state" / "turfdash";
    // Named from the real path, as the game does it. "scores" is added after canonical because
    // that folder is not made until the constructor's body runs, and canonical throws on a missing
    // path.
    const fs::path own = state / state_folder_name(fs::canonical(directory.path()) / "scores");
};

TEST_F(SharedScoreFolderTest, TheSavedGameGoesToThePlayersOwnStateFolder) {
    EXPECT_EQ("", kept_out([&] {
                  const TerminalRecordFolder folder(records, state);
                  std::string wrong = expect_file(own / "HOOFBEAT.SAV", folder);
                  struct stat info {};
                  // The mask takes in the set-id and sticky bits too, so the mode must be 0700 and
                  // nothing more.
                  if (::stat(own.c_str(), &info) != 0 || (info.st_mode & 07777) != 0700)
                      wrong += " the state folder is not made for the player alone";
                  if (folder.saved_game_hold() != RecordFolder::SavedGameHold::held)
                      wrong += " the saved game is not held";
                  // The first folder object is still alive here and holds the saved game, so the
                  // second has to be refused.
                  const TerminalRecordFolder second(records, state);
                  if (second.saved_game_hold() != RecordFolder::SavedGameHold::held_elsewhere)
                      wrong += " a second game there is not kept out";
                  return wrong;
              }));
}

TEST_F(SharedScoreFolderTest, TwoScoreFoldersKeepTwoSavedGames) {
    const fs::path other = directory / "other-scores";
    fs::create_directories(other);
    fs::permissions(other, fs::perms(0555));
    EXPECT_EQ(
        "", kept_out([&] {
            const TerminalRecordFolder folder(records, state);
            const TerminalRecordFolder another(other, state);
            // Compares the folders, since the file has the same name in both.
            if (folder.saved_game_file().parent_path() == another.saved_game_file().parent_path())
                return std::string("one saved game for two score folders");
            // Both are open at once: a lock on one state folder must not touch the other.
            if (another.saved_game_hold() != RecordFolder::SavedGameHold::held)
                return std::string("a game in another score folder is kept out");
            return std::string();
        }));
}

TEST_F(SharedScoreFolderTest, AGameSavedInTheScoreFolderIsStillOffered) {
    write_bytes(records / "HOOFBEAT.SAV", "TURFDASH SAVED GAME\r\n");
    // The file may be written by everybody although its folder takes no new ones, as in a shared
    // score folder.
    fs::permissions(records / "HOOFBEAT.SAV", fs::perms(0666));
    EXPECT_EQ("", kept_out([&] {
                  const TerminalRecordFolder folder(records, state);
                  return expect_file(records / "HOOFBEAT.SAV", folder);
              }));
    // Finding the game beside the records must not leave an unused state folder behind.
    EXPECT_FALSE(fs::exists(state));
}

TEST_F(SharedScoreFolderTest, WithoutAStateFolderThereIsNowhereToKeepAGame) {
    // A plain file where a folder is needed stops the state folder from being made, even though
    // the player has a home.
    write_bytes(home / ".local", "a file in the way");
    EXPECT_EQ("", kept_out([&] {
                  const TerminalRecordFolder no_home(records, {});
                  const TerminalRecordFolder in_the_way(records, state);
                  // Both ways of having nowhere, no state folder given and one that cannot be
                  // made, must end in an empty path.
                  std::string wrong = expect_file({}, no_home) + expect_file({}, in_the_way);
                  if (no_home.saved_game_hold() != RecordFolder::SavedGameHold::none)
                      wrong += " a game with nowhere to save holds a saved game";
                  return wrong;
              }));
}

// A game in progress kept in the state folder stays there once the score folder may be written.
TEST_F(SharedScoreFolderTest, AGameInTheStateFolderIsFoundThere) {
    fs::create_directories(own);
    write_bytes(own / "HOOFBEAT.SAV", "TURFDASH SAVED GAME\r\n");
    // Built in the test process itself, with the score folder left writable: the game already in
    // the state folder must still win.
    const TerminalRecordFolder folder(records, state);
    EXPECT_EQ(own / "HOOFBEAT.SAV", folder.saved_game_file());
}

}  // namespace
}  // namespace turfdash
