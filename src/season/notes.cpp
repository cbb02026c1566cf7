/*
 * Wraps notes to the screen and shows them under the banner until Return is pressed, then resets
 * the screen for what follows.
 */
#include "season/notes.h"

#include "console/colours.h"
#include "console/pauses.h"
#include "console/screen.h"
#include "game/banner.h"

namespace turfdash {

// Gathers words into `line` and stores it when the next word would not fit. The width must be at
// least 1, or cutting a long word would never shorten it.
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.emplace_back(word.substr(0, width));
            word.remove_prefix(width);
        }
        // The 1 is the blank between: "exactly" and "ten" need 7 + 1 + 3 = 11.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    // Empty text still gives one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

void show_notes(Console& console, const std::vector<std::string>& notes) {
    show_banner(console);
    console.end_line();
    console.set_colour(LIGHT_RED);
    // A line of the full width would carry the cursor on to the next line by itself.
    for (const std::string& note : notes) {
        for (const std::string& line : wrapped(note, SCREEN_COLUMNS - 1)) console.print_line(line);
    }
    press_return(console);
    console.reset_screen();
}

}  // namespace turfdash
