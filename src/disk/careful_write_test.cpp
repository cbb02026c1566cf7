#include "disk/careful_write.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "disk/file_reading.h"
#include "disk/rewrite_journal.h"
#include "test_files.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

// A save's outcome as the tests look at it.
struct SaveResult {
    bool saved = true;
    std::string problem;
    fs::path kept_as;
};

SaveResult save_file(const fs::path& path, std::string_view bytes, bool keep_old_file) {
    SaveResult result;
    const Problem problem = replace_file(
        path, bytes, keep_old_file ? OldFile::kept_aside : OldFile::replaced, &result.kept_as);
    result.saved = !problem;
    result.problem = problem.value_or("");
    return result;
}

struct CarefulWriteTest : testing::Test {
    ScratchDirectory directory;
    fs::path file = directory / "RECORD";
};

int entries_in(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

struct stat status_of(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

constexpr uid_t NOBODY = 65534;

bool running_as_root() { return ::geteuid() == 0; }

// Runs `save` in a child process as the user "nobody": a player who is not root and owns none of
// the test's files. Only root can become another user, so only tests running as root use it.
SaveResult saved_by_nobody(const std::function<SaveResult()>& save) {
    int result_pipe[2];
    if (::pipe(result_pipe) != 0) return {false, "no pipe", {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result_pipe[0]);
        SaveResult result{false, "could not become nobody", {}};
        if (::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0) {
            result = save();
        }
        const std::string message = (result.saved ? "1" : "0") + result.problem;
        [[maybe_unused]] const ssize_t sent =
            ::write(result_pipe[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(result_pipe[1]);
    std::string message;
    char buffer[256];
    for (ssize_t got; (got = ::read(result_pipe[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(result_pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (message.empty()) return {false, "the child said nothing", {}};
    return {message[0] == '1', message.substr(1), {}};
}

TEST_F(CarefulWriteTest, ReplacingWritesTheBytesAndLeavesNothingElseBehind) {
    write_bytes(file, "OLD\r\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(save_file(file, "NEW\r\n", false).saved);
    EXPECT_EQ("NEW\r\n", read_bytes(file));
    EXPECT_EQ(std::filesystem::perms(0640),
              std::filesystem::status(file).permissions() & std::filesystem::perms::all);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(directory.path())) {
        ++entries;
    }
    EXPECT_EQ(1, entries);
}

TEST_F(CarefulWriteTest, FileInAMissingDirectoryIsNotSavedAndSaysWhy) {
    const SaveResult result = save_file(directory / "GONE" / "RECORD", "NEW\r\n", false);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("its folder is missing", result.problem);
}

// Each game writes through a temporary file of its own, so nothing in the way blocks it. The
// temporary files a killed game left behind (saves run under the records' lock, so no other game
// is writing one) are removed; files that only look like them are not.
TEST_F(CarefulWriteTest, TemporaryFilesOfKilledGamesGoAndNothingElse) {
    write_bytes(file, "OLD\r\n");
    const char* kept[] = {"RECORD.tmp", "RECORD.12-00c0ffee.txt", "RECORD.x-00c0ffee.tmp",
                          "OTHER.12-00c0ffee.tmp", "RECORD.12-c0ffee.tmp"};
    for (const char* name : kept) write_bytes(directory / name, "KEEP");
    write_bytes(directory / "RECORD.123-00c0ffee.tmp", "LEFT OVER");
    write_bytes(directory / "RECORD.bak2.9-0123abcd.tmp", "LEFT OVER");
    ASSERT_TRUE(save_file(file, "NEW\r\n", false).saved);
    EXPECT_EQ("NEW\r\n", read_bytes(file));
    for (const char* name : kept) EXPECT_EQ("KEEP", read_bytes(directory / name)) << name;
    EXPECT_EQ(1 + static_cast<int>(std::size(kept)), entries_in(directory.path()));
}

// A file size limit makes writes fail part-way, as a full disk does.
TEST_F(CarefulWriteTest, WriteFailingPartWayLeavesTheOldFileAndNoTemporary) {
    write_bytes(file, "OLD\r\n");
    rlimit before{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &before));
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 8;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    const SaveResult result = save_file(file, std::string(100, 'x'), false);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(result.saved);
    EXPECT_EQ("the system allows no file that large", result.problem);
    EXPECT_EQ("OLD\r\n", read_bytes(file));
    EXPECT_EQ(1, entries_in(directory.path()));  // no temporary file left
}

TEST_F(CarefulWriteTest, KeptCopiesNeverOverwriteAnEarlierOne) {
    write_bytes(file, "FIRST\r\n");
    ASSERT_TRUE(save_file(file, "SECOND\r\n", true).saved);
    ASSERT_TRUE(save_file(file, "THIRD\r\n", true).saved);
    EXPECT_EQ("THIRD\r\n", read_bytes(file));
    EXPECT_EQ("FIRST\r\n", read_bytes(directory / "RECORD.bak"));
    EXPECT_EQ("SECOND\r\n", read_bytes(directory / "RECORD.bak2"));
    EXPECT_EQ(directory / "RECORD.bak3", backup_path(file, 3));
}

// A backup is made once for one damaged content: a game killed before it saved leaves the same
// damage, which is kept already.
TEST_F(CarefulWriteTest, SameDamageIsKeptOnlyOnce) {
    write_bytes(file, "DAMAGED");
    const SaveResult first = save_file(file, "NEW\r\n", true);
    ASSERT_TRUE(first.saved);
    EXPECT_EQ(directory / "RECORD.bak", first.kept_as);
    write_bytes(file, "DAMAGED");
    const SaveResult again = save_file(file, "NEW\r\n", true);
    ASSERT_TRUE(again.saved);
    EXPECT_TRUE(again.kept_as.empty());
    EXPECT_EQ("DAMAGED", read_bytes(directory / "RECORD.bak"));
    EXPECT_EQ(2, entries_in(directory.path()));
}

// A sparse file of gigabytes where a record should be is moved aside, not copied.
TEST_F(CarefulWriteTest, FileFarTooBigIsMovedAsideNotCopied) {
    write_bytes(file, "HUGE");
    fs::resize_file(file, 2ull << 30);
    const ino_t inode = status_of(file).st_ino;
    const SaveResult result = save_file(file, "NEW\r\n", true);
    ASSERT_TRUE(result.saved) << result.problem;
    EXPECT_EQ(directory / "RECORD.bak", result.kept_as);
    EXPECT_EQ(inode, status_of(directory / "RECORD.bak").st_ino);
    EXPECT_EQ("NEW\r\n", read_bytes(file));
    EXPECT_EQ(2, entries_in(directory.path()));
}

TEST_F(CarefulWriteTest, NoCopyWhenThereIsNoOldFile) {
    ASSERT_TRUE(save_file(file, "NEW\r\n", true).saved);
    EXPECT_FALSE(std::filesystem::exists(directory / "RECORD.bak"));
}

TEST_F(CarefulWriteTest, OldFileThatCannotBeCopiedIsNotReplaced) {
    std::filesystem::create_directory(file);
    std::filesystem::create_directory(directory / "RECORD" / "inside");
    const SaveResult result = save_file(file, "NEW\r\n", true);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(
        "the old file could not be copied aside first (something that is not a plain file "
        "has its name)",
        result.problem);
    EXPECT_TRUE(std::filesystem::exists(directory / "RECORD" / "inside"));
    EXPECT_EQ(1, entries_in(directory.path()));
}

// A player who keeps his records elsewhere and links them into the game's folder: the link
// stays, and the file it leads to holds the new records.
TEST_F(CarefulWriteTest, LinkedRecordIsSavedWhereTheLinkLeads) {
    const fs::path game = directory / "game";
    const fs::path synced = directory / "synced";
    const struct {
        const char* what;
        fs::path link_to;  // as the link holds it
        bool old_file;     // whether the linked file is there already
    } cases[] = {
        {"absolute link", synced / "HOOFBEAT.txt", true},
        {"relative link", fs::path("..") / "synced" / "HOOFBEAT.txt", true},
        {"link to a link", synced / "LINK", true},
        {"link to a file not there yet", synced / "HOOFBEAT.txt", false},
        {"link through a linked folder", directory / "alias" / "HOOFBEAT.txt", true},
    };
    fs::create_directory_symlink("synced", directory / "alias");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(game);
        fs::remove_all(synced);
        fs::create_directory(game);
        fs::create_directory(synced);
        if (c.old_file) write_bytes(synced / "HOOFBEAT.txt", "OLD\r\n");
        fs::create_symlink("HOOFBEAT.txt", synced / "LINK");
        fs::create_symlink(c.link_to, game / "HOOFBEAT.txt");

        const SaveResult result = save_file(game / "HOOFBEAT.txt", "NEW\r\n", c.old_file);
        EXPECT_TRUE(result.saved) << result.problem;
        EXPECT_TRUE(fs::is_symlink(game / "HOOFBEAT.txt"));
        EXPECT_EQ(c.link_to, fs::read_symlink(game / "HOOFBEAT.txt"));
        EXPECT_EQ("NEW\r\n", read_bytes(synced / "HOOFBEAT.txt"));
        EXPECT_EQ(1, entries_in(game));
        // The old file's backup lies beside it, and no temporary file is left anywhere.
        EXPECT_EQ(c.old_file ? 3 : 2, entries_in(synced));
        if (c.old_file) {
            EXPECT_EQ("OLD\r\n", read_bytes(synced / "HOOFBEAT.txt.bak"));
        }
    }
}

// A link to no file yet: a save of the records makes the file where it leads; a save that may
// not make it there makes nothing, and neither does a save that fails part-way.
TEST_F(CarefulWriteTest, LinkToNoFileLeavesNothingWhereItLeadsUnlessSaved) {
    const fs::path elsewhere = directory / "elsewhere";
    const fs::path link = directory / "HOOFBEAT.SAV";
    const struct {
        const char* what;
        LinkToNoFile link_to_none;
        rlim_t size_limit;  // 0 for none
        const char* problem;
    } cases[] = {
        {"made where it leads", LinkToNoFile::followed, 0, ""},
        {"refused", LinkToNoFile::refused, 0, "it is a link that leads to no file"},
        {"a write failing part-way", LinkToNoFile::followed, 8,
         "the system allows no file that large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
        fs::remove(link);
        fs::create_symlink(elsewhere / "SAVED", link);

        rlimit before{};
        ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &before));
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        if (c.size_limit) limited.rlim_cur = c.size_limit;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
        const Problem problem =
            replace_file(link, std::string(100, 'x'), OldFile::replaced, nullptr, c.link_to_none);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, old_handler);

        EXPECT_EQ(c.problem, problem.value_or(""));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(problem ? 0 : 1, entries_in(elsewhere));
        if (!problem) {
            EXPECT_EQ(std::string(100, 'x'), read_bytes(elsewhere / "SAVED"));
        }
        EXPECT_EQ(2, entries_in(directory.path()));  // the link and the folder it leads to
    }
}

// A copy kept aside is never easier to read than the file it copies.
TEST_F(CarefulWriteTest, KeptCopyHasTheFilesOwnPermissions) {
    for (const fs::perms mode :
         {fs::perms(0600), fs::perms(0640), fs::perms(0604), fs::perms(0644), fs::perms(0666)}) {
        SCOPED_TRACE(testing::Message() << std::oct << static_cast<int>(mode));
        fs::remove(file);
        fs::remove(backup_path(file, 1));
        write_bytes(file, "DAMAGED");
        fs::permissions(file, mode);
        const SaveResult result = save_file(file, "NEW\r\n", true);
        ASSERT_TRUE(result.saved) << result.problem;
        ASSERT_EQ(backup_path(file, 1), result.kept_as);
        EXPECT_EQ(mode, fs::status(result.kept_as).permissions() & fs::perms::all);
        EXPECT_EQ(mode, fs::status(file).permissions() & fs::perms::all);
    }
}

TEST_F(CarefulWriteTest, LinksInALoopAreNotSaved) {
    fs::create_symlink("OTHER", file);
    fs::create_symlink("RECORD", directory / "OTHER");
    const SaveResult result = save_file(file, "NEW\r\n", false);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("its links go round in a circle", result.problem);
    EXPECT_TRUE(fs::is_symlink(file));
}

// Whoever runs the game: a file the player may not write is his to keep as it is. Root may write
// anything, so for root a file without a single write bit is write-protected; a file with one is
// the player's own way of letting the game save it.
TEST_F(CarefulWriteTest, WriteProtectedFileIsLeftAsItIs) {
    const struct {
        fs::perms mode;
        bool saved;
    } cases[] = {
        {fs::perms(0644), true},  {fs::perms(0600), true},  {fs::perms(0660), true},
        {fs::perms(0444), false}, {fs::perms(0400), false}, {fs::perms(0555), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << static_cast<int>(c.mode));
        fs::remove(file);
        write_bytes(file, "OLD\r\n");
        fs::permissions(file, c.mode);
        const ino_t old_inode = status_of(file).st_ino;
        const fs::path linked = directory / "LINK";
        fs::remove(linked);
        fs::create_symlink("RECORD", linked);

        for (const fs::path& path : {file, linked}) {
            const SaveResult result = save_file(path, "NEW\r\n", true);
            EXPECT_EQ(c.saved, result.saved);
            if (c.saved) continue;
            EXPECT_EQ("it is write-protected", result.problem);
            fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
            EXPECT_EQ("OLD\r\n", read_bytes(file));
            fs::permissions(file, c.mode);
            EXPECT_EQ(old_inode, status_of(file).st_ino);
            EXPECT_EQ(2, entries_in(directory.path()));  // no backup, no temporary file
        }
        EXPECT_EQ(c.mode, fs::status(file).permissions() & fs::perms::all);
        fs::remove(backup_path(file, 1));
        fs::remove(backup_path(file, 2));
    }
}

// Root may become any player; a player's file that another may not write stays his, untouched.
TEST_F(CarefulWriteTest, AnotherPlayersFileIsNotReplaced) {
    if (!running_as_root()) GTEST_SKIP() << "only root can play as another user";
    fs::permissions(directory.path(), fs::perms(0777));  // anyone may make files here
    write_bytes(file, "OLD\r\n");
    fs::permissions(file, fs::perms(0644));
    const SaveResult result = saved_by_nobody([&] { return save_file(file, "NEW\r\n", false); });
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("it is write-protected", result.problem);
    EXPECT_EQ("OLD\r\n", read_bytes(file));
    EXPECT_EQ(0u, status_of(file).st_uid);
    EXPECT_EQ(1, entries_in(directory.path()));
}

// Root playing in a folder anyone may write but only a name's owner may delete from, as /tmp:
// a link another user put there may lead to any of root's files, so it is not followed, as the
// kernel follows none where its protection for such links is on. The file it leads to is not
// read, written or copied; the link stays. A link of the player's own, or of the folder's owner,
// or in a folder that is not shared that way, is followed as any link is.
TEST_F(CarefulWriteTest, LinkAnotherUserPutInASharedFolderIsNotFollowed) {
    if (!running_as_root()) GTEST_SKIP() << "only root can give a link to another user";
    const fs::path shared = directory / "shared";
    const fs::path own = directory / "own";
    const fs::path secret = own / "secret";
    const fs::path link = shared / "HOOFBEAT.txt";
    const struct {
        const char* what;
        fs::perms folder_mode;
        uid_t folder_owner;
        uid_t link_owner;
        bool chained;  // the player's own link leads to the other one, beside it
        bool followed;
    } cases[] = {
        {"another user's link", fs::perms(01777), 0, NOBODY, false, false},
        {"another user's link further down the chain", fs::perms(01777), 0, NOBODY, true, false},
        {"the folder owner's link", fs::perms(01777), NOBODY, NOBODY, false, true},
        {"the player's own link", fs::perms(01777), 0, 0, false, true},
        {"a folder without the sticky bit", fs::perms(0777), 0, NOBODY, false, true},
        {"a sticky folder not everyone may write", fs::perms(01775), 0, NOBODY, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(shared);
        fs::remove_all(own);
        fs::create_directory(shared);
        fs::create_directory(own);
        ASSERT_EQ(0, ::chown(shared.c_str(), c.folder_owner, c.folder_owner));
        fs::permissions(shared, c.folder_mode);
        write_bytes(secret, "SECRET\r\n");
        fs::permissions(secret, fs::perms(0600));
        const fs::path planted = c.chained ? shared / "NEXT" : link;
        fs::create_symlink(secret, planted);
        ASSERT_EQ(0, ::lchown(planted.c_str(), c.link_owner, c.link_owner));
        if (c.chained) fs::create_symlink("NEXT", link);
        const int in_shared = entries_in(shared);

        const SaveResult result = save_file(link, "NEW\r\n", true);
        EXPECT_EQ(c.followed, result.saved) << result.problem;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(in_shared, entries_in(shared));
        if (c.followed) {
            EXPECT_EQ("NEW\r\n", read_bytes(secret));
            EXPECT_EQ(2, entries_in(own));  // the file and its copy
            EXPECT_EQ(secret, where_file_lies(link));
            continue;
        }
        EXPECT_EQ("it is a link another user put there", result.problem);
        EXPECT_EQ("SECRET\r\n", read_bytes(secret));
        EXPECT_EQ(1, entries_in(own));  // no copy beside it, no temporary file
        EXPECT_EQ(0u, status_of(secret).st_uid);
        EXPECT_EQ(fs::perms(0600), fs::status(secret).permissions() & fs::perms::all);
        const FileContents read = read_file(link, 1 << 20);
        EXPECT_EQ(FileContents::Status::unreadable, read.status);
        EXPECT_EQ("it is a link another user put there", read.problem);
        EXPECT_EQ("", read.bytes);
        EXPECT_EQ("it is a link another user put there", remove_file(link).value_or(""));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(link, where_file_lies(link));
    }
}

// The new file is the player's file still: its owner and group stay, whoever runs the game.
TEST_F(CarefulWriteTest, SavedFileKeepsItsOwnerAndGroup) {
    if (!running_as_root()) GTEST_SKIP() << "only root can give a file to another user";
    fs::permissions(directory.path(), fs::perms(0777));
    const struct {
        const char* what;
        uid_t owner;
        bool saved_by_nobody;
    } cases[] = {
        {"root saving nobody's file", NOBODY, false},
        {"nobody saving root's file that anyone may write", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        write_bytes(file, "OLD OLD OLD\r\n");
        ASSERT_EQ(0, ::chown(file.c_str(), c.owner, c.owner));
        fs::permissions(file, fs::perms(0666));
        const auto save = [&] { return save_file(file, "NEW\r\n", false); };
        const SaveResult result = c.saved_by_nobody ? saved_by_nobody(save) : save();
        EXPECT_TRUE(result.saved) << result.problem;
        EXPECT_EQ("NEW\r\n", read_bytes(file));
        EXPECT_EQ(c.owner, status_of(file).st_uid);
        EXPECT_EQ(c.owner, status_of(file).st_gid);
        EXPECT_EQ(fs::perms(0666), fs::status(file).permissions() & fs::perms::all);
        EXPECT_EQ(1, entries_in(directory.path()));
    }
}

// A shared game folder the player may not write, holding record files he may: no temporary file
// can be made beside them, so each is written over in place. Root writes any folder, so as root
// the save is made by the user "nobody"; otherwise the folder's write bits are taken away.
struct ReadOnlyFolderTest : CarefulWriteTest {
    ReadOnlyFolderTest() {
        fs::create_directory(folder);
        fs::permissions(directory.path(), fs::perms(0755));
    }
    ~ReadOnlyFolderTest() override { fs::permissions(folder, fs::perms(0755)); }

    SaveResult save(std::string_view bytes, bool keep_old_file) {
        return save_as_player([&] { return save_file(record, bytes, keep_old_file); });
    }
    SaveResult save_as_player(const std::function<SaveResult()>& save) {
        if (running_as_root()) {
            fs::permissions(folder, fs::perms(0755));
            return saved_by_nobody(save);
        }
        fs::permissions(folder, fs::perms(0555));
        const SaveResult result = save();
        fs::permissions(folder, fs::perms(0755));
        return result;
    }

    fs::path folder = directory / "shared";
    fs::path record = folder / "HOOFBEAT.ROL";
};

TEST_F(ReadOnlyFolderTest, WritableFileIsRewrittenInPlace) {
    const std::string longer(300, 'L');
    for (const std::string& bytes : {std::string("NEW\r\n"), longer}) {
        SCOPED_TRACE(bytes.size());
        write_bytes(record, "OLD RECORDS, LONGER THAN THE NEW\r\n");
        fs::permissions(record, fs::perms(0666));
        const ino_t inode = status_of(record).st_ino;
        const SaveResult result = save(bytes, false);
        EXPECT_TRUE(result.saved) << result.problem;
        EXPECT_EQ(bytes, read_bytes(record));
        EXPECT_EQ(inode, status_of(record).st_ino);
        EXPECT_EQ(1, entries_in(folder));
    }
}

// A file size limit makes the disk full for the new bytes: they are written after the old ones
// first, so the old file is cut back to what it was before a byte of it is written over.
TEST_F(ReadOnlyFolderTest, FullDiskLeavesTheFileAsItWas) {
    write_bytes(record, "OLD\r\n");
    fs::permissions(record, fs::perms(0666));
    const SaveResult result = save_as_player([&] {
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const SaveResult saved = save_file(record, std::string(100, 'x'), false);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, old_handler);
        return saved;
    });
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("the system allows no file that large", result.problem);
    EXPECT_EQ("OLD\r\n", read_bytes(record));
}

TEST_F(ReadOnlyFolderTest, DamagedFileThatCannotBeCopiedAsideIsNotTouched) {
    write_bytes(record, "DAMAGED");
    fs::permissions(record, fs::perms(0666));
    const SaveResult result = save("NEW\r\n", true);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("the old file could not be copied aside first (the game may not write there)",
              result.problem);
    EXPECT_EQ("DAMAGED", read_bytes(record));
    EXPECT_EQ(1, entries_in(folder));
}

TEST_F(ReadOnlyFolderTest, FileFarTooBigThatCannotBeMovedIsLeftAlone) {
    write_bytes(record, "HUGE");
    fs::resize_file(record, 2ull << 30);
    fs::permissions(record, fs::perms(0666));
    const SaveResult result = save("NEW\r\n", true);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(
        "it is far too big to be a record file and cannot be moved aside (the game may not "
        "write there): move it away yourself",
        result.problem);
    EXPECT_EQ(2ull << 30, fs::file_size(record));
    EXPECT_EQ(1, entries_in(folder));
}

// A kill part-way through a rewrite in place leaves the new records behind the old ones in the
// file; the next rewrite finishes that one first and then writes its own.
TEST_F(ReadOnlyFolderTest, RewriteBrokenOffIsFinishedByTheNext) {
    const std::string old_bytes = " 0 \r\n";
    const std::string broken_off = " 1 \r\nANN\r\n 5 \r\n 1 \r\n 2031 \r\n";
    write_bytes(record, old_bytes + rewrite_journal(old_bytes.size(), broken_off));
    fs::permissions(record, fs::perms(0666));
    EXPECT_EQ(broken_off, read_file(record, 1 << 20).bytes);
    const std::string next = broken_off.substr(0, broken_off.size() - 1) + "X";
    const SaveResult result = save(next, false);
    EXPECT_TRUE(result.saved) << result.problem;
    EXPECT_EQ(next, read_bytes(record));
}

TEST_F(ReadOnlyFolderTest, MissingFileCannotBeMade) {
    const SaveResult result = save("NEW\r\n", false);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("the game may not write there", result.problem);
    EXPECT_EQ(0, entries_in(folder));
}

// Removing a file leaves alone what a save leaves alone: a file the player may not write (for
// root, one without a write bit). A link to no file holds nothing to remove and stays.
TEST_F(CarefulWriteTest, RemovingLeavesWriteProtectedFilesAndLinksToNoFile) {
    const fs::path target = directory / "TARGET";
    const struct {
        const char* what;
        fs::perms mode;  // the file's, when there is one
        bool linked;
        bool file_there;
        bool removed;
        const char* problem;
    } cases[] = {
        {"a file", fs::perms(0644), false, true, true, ""},
        {"a write-protected file", fs::perms(0444), false, true, false, "it is write-protected"},
        {"a link to a write-protected file", fs::perms(0444), true, true, false,
         "it is write-protected"},
        {"a link to a file", fs::perms(0600), true, true, true, ""},
        {"a link to no file", fs::perms(0644), true, false, false, ""},
        {"nothing", fs::perms(0644), false, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        if (fs::exists(target)) fs::permissions(target, fs::perms(0644));
        fs::remove(target);
        const fs::path holder = c.linked ? target : file;
        if (c.file_there) {
            write_bytes(holder, "SAVED");
            fs::permissions(holder, c.mode);
        }
        if (c.linked) fs::create_symlink("TARGET", file);

        EXPECT_EQ(c.problem, remove_file(file).value_or(""));
        EXPECT_EQ(!c.removed, fs::is_symlink(fs::symlink_status(file)) || fs::exists(file));
        // The file a link leads to is never the one removed.
        if (c.linked && c.file_there) {
            EXPECT_TRUE(fs::exists(target));
        }
    }
}

TEST_F(CarefulWriteTest, NineHundredAndNinetyNineBackupsAreTheMost) {
    write_bytes(file, "DAMAGED");
    for (int n = 1; n <= BACKUP_LIMIT; ++n) write_bytes(backup_path(file, n), "");
    const SaveResult result = save_file(file, "NEW\r\n", true);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ("999 old copies of it are in the way", result.problem);
    EXPECT_EQ("DAMAGED", read_bytes(file));
    EXPECT_EQ(directory / "RECORD.bak999", backup_path(file, BACKUP_LIMIT));
    EXPECT_EQ(1 + BACKUP_LIMIT, entries_in(directory.path()));
}

}  // namespace
}  // namespace turfdash
