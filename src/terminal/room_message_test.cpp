/*
 * Checks the texts shown on a terminal too small for the game, and the escape sequence that asks
 * it to grow. The cases are tables of terminal sizes, run through room_message or grow_request.
 * Wording is searched for in the lines joined back together, while line counts and widths are
 * checked on the lines as they came. The sizes fall short in height, in width or in both, since
 * the advice differs for each.
 */
#include "terminal/room_message.h"

#include <gtest/gtest.h>

#include <string>

namespace turfdash {
namespace {

// A space after each line puts back the one lost at the break, so a phrase split over two lines is
// still found by a plain search.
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
        // A word the text must not hold. 80x23 is wide enough, so "wider" would be wrong advice;
        // 60x20 is short by 20 columns and 4 rows, so the singular "one" has no place, not even
        // inside a longer word.
        const char* never;
    } cases[] = {
        {80, 23, "This terminal is 80x23.", "make it one row taller,", "wider"},
        {100, 20, "This terminal is 100x20.", "make it 4 rows taller,", "wider"},
        {79, 24, "This terminal is 79x24.", "make it one column wider,", "taller"},
        {79, 25, "This terminal is 79x25.", "make it one column wider,", "taller"},
        {60, 20, "This terminal is 60x20.", "make it 20 columns wider and 4 rows taller,", "one"},
        {40, 10, "This terminal is 40x10.", "40 columns wider and 14 rows taller,", "one"},
    };
    // The size, the advice and the way out must be there whichever way the game was held.
    for (const HeldAt held : {HeldAt::start, HeldAt::play}) {
        for (const auto& c : cases) {
            const auto lines = room_message(c.columns, c.rows, held);
            const std::string text = joined(lines);
            const std::string label = std::to_string(c.columns) + "x" + std::to_string(c.rows);
            // The size has the first line to itself. at() throws on an empty message, which fails
            // the test instead of reading past the end.
            EXPECT_EQ(c.size, lines.at(0)) << label;
            for (const char* wanted :
                 {c.growth, "at least 80x24", "80 columns and 24 rows",
                  "start the terminal at 80x25", "xterm -geometry 80x25", "Ctrl-C leaves"})
                EXPECT_NE(std::string::npos, text.find(wanted))
                    << label << " lacks '" << wanted << "': " << text;
            EXPECT_EQ(std::string::npos, text.find(c.never)) << label << ": " << text;
            // All of it shows, even on a terminal of 40x10.
            EXPECT_LE(lines.size(), 10u) << label;
            for (const std::string& line : lines)
                EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns))
                    << label << ": " << line;
        }
    }
}

// Laid out to the terminal's width, not to the narrowest one: in an 80-column window each
// sentence of the message keeps to one line.
TEST(RoomMessage, UsesTheWidthItHas) {
    const struct {
        int columns, rows;
        std::size_t lines;
    } cases[] = {
        {79, 24, 7},
        {100, 20, 7},
        {40, 10, 10},
    };
    for (const auto& c : cases) {
        const auto lines = room_message(c.columns, c.rows, HeldAt::start);
        EXPECT_EQ(c.lines, lines.size()) << c.columns << "x" << c.rows << ": " << joined(lines);
        EXPECT_EQ("TurfDash needs at least 80x24: 80 columns and 24 rows.",
                  c.columns >= 60 ? lines.at(1) : lines.at(1) + " " + lines.at(2));
    }
    for (const std::string& line : room_message(100, 20, HeldAt::play))
        EXPECT_LE(line.size(), 80u) << "wider than the game's own screen: " << line;
}

// Held before the first screen the game is still to start; held in play it is only paused.
TEST(RoomMessage, SaysWhetherTheGameStartsOrCarriesOn) {
    const std::string before = joined(room_message(79, 24, HeldAt::start));
    const std::string during = joined(room_message(79, 24, HeldAt::play));
    EXPECT_NE(std::string::npos, before.find("The game starts by itself once there is room"));
    EXPECT_EQ(std::string::npos, during.find("starts")) << during;
    EXPECT_NE(std::string::npos, during.find("The game carries on by itself when the window fits"))
        << during;
}

// The sequence carries rows before columns, each the larger of the terminal's own and the 25 by 80
// of the whole screen. So 120x20 asks for 25 rows and keeps its 120 columns, and 70x40 keeps its
// 40 rows and asks for 80 columns.
TEST(RoomMessage, AsksTheTerminalToGrowToRoomForTheGameNeverToShrink) {
    const struct {
        int columns, rows;
        const char* request;
    } cases[] = {
        {80, 23, "\x1b[8;25;80t"},
        {60, 20, "\x1b[8;25;80t"},
        {120, 20, "\x1b[8;25;120t"},
        {70, 40, "\x1b[8;40;80t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.request, grow_request(c.columns, c.rows)) << c.columns << "x" << c.rows;
}

}  // namespace
}  // namespace turfdash
