#pragma once

#include <string>
#include <string_view>

#include "terminal/palette.h"

namespace turfdash {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action { play, help, version, refuse };
    Action action = Action::play;
    bool user_records = false;   // --user-records
    bool theme_colours = false;  // --theme-colours
    bool plain = false;          // --plain
    std::string problem;         // for refuse: one line saying what was wrong
};

// Reads the arguments after the program's name, left to right: --help (-h) and --version (-v)
// answer at once, anything the game does not know refuses.
CommandLine read_command_line(int argc, const char* const argv[]);

// The colours the player wants: the theme's when --theme-colours is given or
// TURFDASH_THEME_COLOURS (`theme_variable`, null when unset) is set to anything but empty, and
// whether the terminal announces direct colour through COLORTERM (`colorterm`).
ColourWish colour_wish(const CommandLine& command, const char* theme_variable,
                       const char* colorterm);

// The texts of --help and --version, each ending in a new line.
std::string usage_text();
std::string version_text();

// `text` fit for one line of a message: printable ASCII as it is, other bytes as \xNN.
std::string printable(std::string_view text);

}  // namespace turfdash
