/*
 * Turns the argument array into a CommandLine in one pass, and that result with two environment
 * values into a ColourWish. Switches are looked up in a table of member pointers. A request for
 * help or version, or a refusal, ends the pass at once, and flags set by earlier arguments stay in
 * the result. Environment values come in as parameters and texts go back as strings, so the caller
 * does the reading and the printing.
 */
#include "terminal/command_line.h"

#include <cstdio>

#include "game/game_state.h"

namespace turfdash {
namespace {

// The options that switch something on for the game.
struct Switch {
    std::string_view name;
    // A pointer to member lets one loop set whichever field the matching row names.
    bool CommandLine::*flag;
};
constexpr Switch SWITCHES[] = {
    {"--user-records", &CommandLine::user_records},
    {"--theme-colours", &CommandLine::theme_colours},
    {"--plain", &CommandLine::plain},
};

}  // namespace

CommandLine read_command_line(int argc, const char* const argv[]) {
    CommandLine command;
    // Fills in the shared result and returns a copy, so the loop can refuse and leave in one
    // statement.
    const auto refuse = [&](std::string_view what, std::string_view argument) {
        command.action = CommandLine::Action::refuse;
        command.problem =
            std::string(what) + " '" + printable(argument) + "'; try 'turfdash --help'";
        return command;
    };
    // Once set, every further argument is refused, even a second --, since the game takes no
    // operands.
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The empty test has to come before argument[0], which an empty view does not have. A lone
        // - gets past this line and is refused below as an unknown option.
        if (options_ended || argument.empty() || argument[0] != '-')
            return refuse("unexpected argument", argument);
        if (argument == "--help" || argument == "-h") {
            command.action = CommandLine::Action::help;
            return command;
        }
        if (argument == "--version" || argument == "-v") {
            command.action = CommandLine::Action::version;
            return command;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        bool known = false;
        // Names must match whole, and repeating a switch just sets its flag again.
        for (const Switch& option : SWITCHES) {
            if (argument != option.name) continue;
            command.*option.flag = true;
            known = true;
        }
        if (!known) return refuse("unknown option", argument);
    }
    return command;
}

ColourWish colour_wish(const CommandLine& command, const char* theme_variable,
                       const char* colorterm) {
    ColourWish wish;
    // Only the first character is looked at, so a value of 0 counts as set.
    wish.theme_colours =
        command.theme_colours || (theme_variable != nullptr && *theme_variable != '\0');
    wish.direct_colour = announces_direct_colour(colorterm);
    return wish;
}

// The text is not built from SWITCHES, so a new option needs its own lines here.
std::string usage_text() {
    return R"(Usage: turfdash [--user-records] [--theme-colours] [--plain]
       turfdash --help | --version

TurfDash is a comic horse-racing management game for one to ten players
sharing one keyboard. Each trainer owns two horses and enters or rests them
before every race of a three-year season; the richest trainer wins.

Options:
  --user-records   keep the record files in $XDG_DATA_HOME/turfdash (by
                   default ~/.local/share/turfdash), made when missing
  --theme-colours  keep the terminal's own colours rather than those of the
                   VGA screen, as does TURFDASH_THEME_COLOURS when not empty
  --plain          write the game as lines of text, each new line once, the
                   race told in words, for a screen reader or a pipe (as on
                   a terminal of type dumb)
  -h, --help       show this help and exit
  -v, --version    show the version and exit

The records, the hall of fame HOOFBEAT.txt and the roll of honour
HOOFBEAT.ROL, are kept in the current directory, or with --user-records in
the data directory.

A game in progress is saved beside them in HOOFBEAT.SAV at the start of
every meeting. A game stopped before its end (a closed terminal, Ctrl-C, a
crash) is offered at the next start in the same directory: Return carries
it on at the race where it stopped, N and Return starts a new game. A second
game started while one plays in the same directory is not saved.

Keys: Return ends an answer; N and Return rests a horse at the stable boy's
question; Space goes on at PRESS SPACE; Backspace rubs out a character and
Esc the whole answer; Ctrl-C leaves the game at once.

The game needs a terminal of at least 80 columns and 24 rows, except in
plain mode; at 24 rows it gives up its top row while its bottom row is in
use, and 25 show it whole.
See turfdash(6) for more.
)";
}

std::string version_text() { return std::string("turfdash ") + GAME_VERSION + "\n"; }

std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Where char is signed, 0xC3 would be negative and print as FFFFFFC3; the cast keeps it at
        // two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // Room for the backslash, the x, two digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace turfdash
