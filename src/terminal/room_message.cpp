/*
 * Makes the text shown when a terminal is too small, and the escape sequence that asks the
 * terminal to grow. The message works out what is missing, builds its paragraphs around that, then
 * fits them to the width there is, so it can be read even in a narrow window.
 */
#include "terminal/room_message.h"

#include <algorithm>

#include "console/screen.h"
#include "season/notes.h"
#include "terminal/rows_in_view.h"

namespace turfdash {
namespace {

// "one row", "5 rows": how much more of something is needed.
std::string more(int count, const char* one, const char* many) {
    return (count == 1 ? std::string("one ") : std::to_string(count) + " ") +
           (count == 1 ? one : many);
}

std::string size_text(int columns, int rows) {
    return std::to_string(columns) + "x" + std::to_string(rows);
}

}  // namespace

// The size passed must fall short in width or height, since the advice on dragging is built from
// the shortfall alone. One column and two rows short gives "one column wider and 2 rows taller".
std::vector<std::string> room_message(int width, int height, HeldAt held) {
    const std::string whole = size_text(SCREEN_COLUMNS, SCREEN_ROWS);
    std::string growth;
    if (width < SCREEN_COLUMNS)
        growth = more(SCREEN_COLUMNS - width, "column wider", "columns wider");
    // Height is held against the fewest rows the game can do with, while the suggested xterm size
    // is the whole screen.
    if (height < FEWEST_ROWS) {
        if (!growth.empty()) growth += " and ";
        growth += more(FEWEST_ROWS - height, "row taller", "rows taller");
    }
    const std::string paragraphs[] = {
        "This terminal is " + size_text(width, height) + ".",
        "TurfDash needs at least " + size_text(SCREEN_COLUMNS, FEWEST_ROWS) + ": " +
            std::to_string(SCREEN_COLUMNS) + " columns and " + std::to_string(FEWEST_ROWS) +
            " rows.",
        "",
        "Drag the window's edge to make it " + growth + ", or start the terminal at " + whole +
            " with:",
        "  xterm -geometry " + whole,
        held == HeldAt::start ? "The game starts by itself once there is room; Ctrl-C leaves."
                              : "The game carries on by itself when the window fits; Ctrl-C "
                                "leaves.",
    };
    // The lower bound keeps a width of zero or less from becoming an empty or, once unsigned, a
    // huge line length.
    const auto line_width = static_cast<std::size_t>(std::clamp(width, 1, SCREEN_COLUMNS));
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        // These lines are cut at the width, not wrapped, so a command is never spread over two
        // lines.
        if (paragraph.empty() || paragraph.starts_with("  ")) {
            // A blank line, or a command shown as it is typed.
            lines.push_back(paragraph.substr(0, line_width));
            continue;
        }
        for (std::string& line : wrapped(paragraph, line_width)) lines.push_back(std::move(line));
    }
    return lines;
}

std::string grow_request(int width, int height) {
    // The sequence takes rows before columns. Taking the larger of each means a side that is
    // already big enough is not asked to shrink.
    return "\x1b[8;" + std::to_string(std::max(height, SCREEN_ROWS)) + ";" +
           std::to_string(std::max(width, SCREEN_COLUMNS)) + "t";
}

}  // namespace turfdash
