#include "terminal/room_message.h"

#include <algorithm>
#include <sstream>

#include "console/screen.h"

namespace turfdash {
namespace {

// "one row", "5 rows": how much more of something is needed.
std::string more(int count, const char* one, const char* many) {
    return (count == 1 ? std::string("one ") : std::to_string(count) + " ") +
           (count == 1 ? one : many);
}

// `text` broken at spaces into lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> room_message(int width, int height) {
    const std::string needed = std::to_string(SCREEN_COLUMNS) + "x" + std::to_string(SCREEN_ROWS);
    std::string growth;
    if (width < SCREEN_COLUMNS)
        growth = more(SCREEN_COLUMNS - width, "column wider", "columns wider");
    if (height < SCREEN_ROWS) {
        if (!growth.empty()) growth += " and ";
        growth += more(SCREEN_ROWS - height, "row taller", "rows taller");
    }
    std::vector<std::string> lines = {
        "This terminal is " + std::to_string(width) + "x" + std::to_string(height) + ".",
        "TurfDash needs at least " + needed + ":",
        std::to_string(SCREEN_COLUMNS) + " columns and " + std::to_string(SCREEN_ROWS) + " rows.",
        "",
    };
    const std::string advice = "Drag the window's edge to make it " + growth +
                               ", or start the terminal at " + needed + " with:";
    for (const std::string& line : wrapped(advice, ROOM_MESSAGE_WIDTH)) lines.push_back(line);
    lines.push_back("  xterm -geometry " + needed);
    for (const std::string& line : wrapped(
             "The game starts by itself once there is room. Ctrl-C leaves.", ROOM_MESSAGE_WIDTH))
        lines.push_back(line);
    return lines;
}

std::string grow_request(int width, int height) {
    return "\x1b[8;" + std::to_string(std::max(height, SCREEN_ROWS)) + ";" +
           std::to_string(std::max(width, SCREEN_COLUMNS)) + "t";
}

}  // namespace turfdash
