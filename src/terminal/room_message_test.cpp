#include "terminal/room_message.h"

#include <gtest/gtest.h>

#include <string>

namespace turfdash {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + " ";
    return text;
}

TEST(RoomMessage, SaysTheSizeWhatIsNeededHowToGetItAndHowToLeave) {
    const struct {
        int columns, rows;
        const char* size;
        const char* growth;
        const char* never;
    } cases[] = {
        {80, 24, "This terminal is 80x24.", "make it one row taller,", "wider"},
        {100, 20, "This terminal is 100x20.", "make it 5 rows taller,", "wider"},
        {79, 25, "This terminal is 79x25.", "make it one column wider,", "taller"},
        {60, 20, "This terminal is 60x20.", "make it 20 columns wider and 5 rows taller,", "one"},
        {40, 10, "This terminal is 40x10.", "40 columns wider and 15 rows taller,", "one"},
    };
    for (const auto& c : cases) {
        const auto lines = room_message(c.columns, c.rows);
        const std::string text = joined(lines);
        const std::string label = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        EXPECT_EQ(c.size, lines.at(0)) << label;
        for (const char* wanted :
             {c.growth, "at least 80x25", "80 columns and 25 rows", "start the terminal at 80x25",
              "xterm -geometry 80x25", "starts by itself", "Ctrl-C leaves"})
            EXPECT_NE(std::string::npos, text.find(wanted))
                << label << " lacks '" << wanted << "': " << text;
        EXPECT_EQ(std::string::npos, text.find(c.never)) << label << ": " << text;
        // All of it shows on a terminal of 40x10.
        EXPECT_LE(lines.size(), 10u) << label;
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), static_cast<std::size_t>(ROOM_MESSAGE_WIDTH))
                << label << ": " << line;
    }
}

TEST(RoomMessage, AsksTheTerminalToGrowToRoomForTheGameNeverToShrink) {
    const struct {
        int columns, rows;
        const char* request;
    } cases[] = {
        {80, 24, "\x1b[8;25;80t"},
        {60, 20, "\x1b[8;25;80t"},
        {120, 20, "\x1b[8;25;120t"},
        {70, 40, "\x1b[8;40;80t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.request, grow_request(c.columns, c.rows)) << c.columns << "x" << c.rows;
}

}  // namespace
}  // namespace turfdash
