#include "disk/rewrite_journal.h"

#include <gtest/gtest.h>

#include <string>

namespace turfdash {
namespace {

// A rewrite in place stopped after any number of bytes, at each of its three steps: the file
// always reads as the old records or the new ones.
TEST(RewriteJournalTest, FileStoppedAtAnyByteReadsAsOldOrNew) {
    const struct {
        const char* what;
        std::string old_bytes;
        std::string new_bytes;
    } cases[] = {
        {"shorter", std::string(" 2 \r\nOLD CHAMPION\r\n 9000 \r\n 2 \r\n 1995 \r\n"), " 0 \r\n"},
        {"longer", " 0 \r\n", std::string(" 1 \r\nNEW ONE\r\n 45000 \r\n 3 \r\n 1998 \r\n")},
        {"much longer", "", std::string(500, 'N') + "\r\n"},
        {"same length", "AAAA\r\n", "BBBB\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string journal = rewrite_journal(c.old_bytes.size(), c.new_bytes);
        // Step one: the journal is added after the old bytes.
        for (std::size_t added = 1; added < journal.size(); ++added) {
            const std::string file = c.old_bytes + journal.substr(0, added);
            EXPECT_EQ(c.old_bytes, interrupted_rewrite_content(file).value_or("none")) << added;
        }
        std::string file = c.old_bytes + journal;
        EXPECT_EQ(c.new_bytes, interrupted_rewrite_content(file).value_or("none"));
        // Step two: the new bytes go over the old ones.
        for (std::size_t written = 1; written <= c.new_bytes.size(); ++written) {
            file.replace(written - 1, 1, 1, c.new_bytes[written - 1]);
            EXPECT_EQ(c.new_bytes, interrupted_rewrite_content(file).value_or("none")) << written;
        }
        // Step three: the cut leaves the new file as the game always writes it.
        EXPECT_FALSE(interrupted_rewrite_content(c.new_bytes).has_value());
    }
}

TEST(RewriteJournalTest, OrdinaryAndDamagedFilesAreNoRewrite) {
    const std::string files[] = {
        "",
        " 0 \r\n",
        "OSK PELLOW\r\n 1 \r\n 1993 \r\n",
        "DAMAGED\x1A tail",
        // A closing line whose checksum does not match what stands before it.
        " 0 \r\n\x1ATURFDASH REWRITTEN 5 0000000000000000\r\n",
    };
    for (const std::string& file : files) {
        EXPECT_FALSE(interrupted_rewrite_content(file).has_value()) << file;
    }
}

}  // namespace
}  // namespace turfdash
