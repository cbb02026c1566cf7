/*
 * Checks that record files are recognised by their contents alone. The samples are written by the
 * game's own functions for the hall of fame and the roll of honour, then passed on as they are,
 * with other line ends, cut short or lengthened. Damaged samples must give an empty name.
 */
#include "web/record_upload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"

namespace turfdash {
namespace {

std::string with_lf_line_ends(std::string bytes) {
    // Erases only the "\r" of each pair; every pass shortens the text, so the search ends.
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
    return bytes;
}

TEST(RecordUpload, ARecordFileIsKnownByWhatItHolds) {
    auto table = std::make_unique<HallOfFame>();
    for (FameEntry& entry : table->entries) entry = DEFAULT_FAME_ENTRY;
    table->entries[1] = FameEntry{"Ann (winner)", 61250, 2031};
    const std::string hall = hall_of_fame_bytes(*table);

    auto roll = std::make_unique<RollOfHonour>();
    // Taken before the champion is added, as the same roll is written again below.
    const std::string empty_roll = roll_of_honour_bytes(*roll);
    roll->count = 1;
    roll->entries[1] = ChampionEntry{"Ann", 61250, 2, 2031};
    const std::string one_champion = roll_of_honour_bytes(*roll);

    const struct {
        std::string bytes;
        std::string_view file;
    } cases[] = {
        {hall, HALL_OF_FAME_FILE},
        {one_champion, ROLL_OF_HONOUR_FILE},
        {empty_roll, ROLL_OF_HONOUR_FILE},
        // Line ends other than the game's lose nothing on loading.
        {with_lf_line_ends(hall), HALL_OF_FAME_FILE},
        // What would lose something on loading is no record file.
        {"", ""},
        {hall.substr(0, hall.size() - 2), ""},
        {hall + "more\r\n", ""},
        {one_champion.substr(0, one_champion.size() - 8), ""},
        {"\x89PNG\r\n\x1a\n", ""},
    };
    for (const auto& [bytes, file] : cases) {
        // Only the first 30 bytes label a failure, to keep it readable.
        EXPECT_EQ(file, record_file_for(bytes)) << bytes.substr(0, 30);
    }
}

}  // namespace
}  // namespace turfdash
