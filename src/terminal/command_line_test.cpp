/*
 * Runs the command line functions over tables of cases. Arguments go through read, which puts the
 * program's name in front, and the resulting fields are compared one by one. The colour cases pass
 * their environment values directly, so the outcome does not depend on the shell the tests run in.
 * The help text is searched for the names it has to mention and measured line by line.
 */
#include "terminal/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace turfdash {
namespace {

using Action = CommandLine::Action;

// Takes the vector by value because it inserts the program's name, which the reader skips. No null
// pointer ends the array, so the reader must stop at argc.
CommandLine read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "turfdash");
    return read_command_line(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, ReadsOptionsLeftToRight) {
    // The order of arguments decides several rows: --version before --bogus answers with the
    // version and keeps the earlier --user-records, while --bogus before --help refuses. Short
    // options cannot be joined, so -hv is unknown. In the last row the new line, the escape and
    // both bytes of the accented letter each come out as \xNN, while [2J is printable and stays.
    const struct {
        std::vector<const char*> arguments;
        Action action;
        bool user_records;
        bool theme_colours;
        const char* problem;
    } cases[] = {
        {{}, Action::play, false, false, ""},
        {{"--user-records"}, Action::play, true, false, ""},
        {{"--theme-colours"}, Action::play, false, true, ""},
        {{"--theme-colours", "--user-records", "--user-records"}, Action::play, true, true, ""},
        {{"--"}, Action::play, false, false, ""},
        {{"--help"}, Action::help, false, false, ""},
        {{"--version"}, Action::version, false, false, ""},
        {{"--user-records", "--version", "--bogus"}, Action::version, true, false, ""},
        {{"--help", "--version"}, Action::help, false, false, ""},
        {{"--bogus", "--help"},
         Action::refuse,
         false,
         false,
         "unknown option '--bogus'; try 'turfdash --help'"},
        {{"-h"}, Action::help, false, false, ""},
        {{"-v"}, Action::version, false, false, ""},
        {{"--theme-colours", "-v", "-h"}, Action::version, false, true, ""},
        {{"-h", "--bogus"}, Action::help, false, false, ""},
        {{"-x"}, Action::refuse, false, false, "unknown option '-x'; try 'turfdash --help'"},
        {{"-hv"}, Action::refuse, false, false, "unknown option '-hv'; try 'turfdash --help'"},
        {{"-V"}, Action::refuse, false, false, "unknown option '-V'; try 'turfdash --help'"},
        {{"--", "-h"},
         Action::refuse,
         false,
         false,
         "unexpected argument '-h'; try 'turfdash --help'"},
        {{"--help=all"},
         Action::refuse,
         false,
         false,
         "unknown option '--help=all'; try 'turfdash --help'"},
        {{"--theme-colors"},
         Action::refuse,
         false,
         false,
         "unknown option '--theme-colors'; try 'turfdash --help'"},
        {{"-"}, Action::refuse, false, false, "unknown option '-'; try 'turfdash --help'"},
        {{"records"},
         Action::refuse,
         false,
         false,
         "unexpected argument 'records'; try 'turfdash --help'"},
        {{""}, Action::refuse, false, false, "unexpected argument ''; try 'turfdash --help'"},
        {{"--", "--help"},
         Action::refuse,
         false,
         false,
         "unexpected argument '--help'; try 'turfdash --help'"},
        {{"--x\n\x1b[2J\xC3\xA9"},
         Action::refuse,
         false,
         false,
         "unknown option '--x\\x0A\\x1B[2J\\xC3\\xA9'; try 'turfdash --help'"},
    };
    for (const auto& c : cases) {
        // Names the failing row by its arguments; the row without arguments has an empty label.
        std::string label;
        for (const char* argument : c.arguments) label += std::string(" [") + argument + "]";
        const CommandLine command = read(c.arguments);
        EXPECT_EQ(c.action, command.action) << label;
        // One side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(c.problem, command.problem) << label;
        // After a refusal the program only reports the problem and leaves, so the flags are not
        // checked.
        if (c.action == Action::refuse) continue;
        EXPECT_EQ(c.user_records, command.user_records) << label;
        EXPECT_EQ(c.theme_colours, command.theme_colours) << label;
    }
}

TEST(CommandLineTest, ColourWish) {
    CommandLine plain;
    CommandLine theme;
    theme.theme_colours = true;
    // Unset, empty and filled variables are separate cases: null and empty ask for nothing, while
    // both 1 and 0 ask for the theme's colours. The two wishes are independent, as the row with
    // the option and 24bit shows by expecting both.
    const struct {
        const CommandLine* command;
        const char* theme_variable;
        const char* colorterm;
        bool theme_colours;
        bool direct_colour;
    } cases[] = {
        {&plain, nullptr, nullptr, false, false}, {&plain, "", nullptr, false, false},
        {&plain, "1", nullptr, true, false},      {&plain, "0", nullptr, true, false},
        {&theme, nullptr, nullptr, true, false},  {&plain, nullptr, "truecolor", false, true},
        {&theme, nullptr, "24bit", true, true},   {&plain, nullptr, "", false, false},
    };
    for (const auto& c : cases) {
        const ColourWish wish = colour_wish(*c.command, c.theme_variable, c.colorterm);
        // The command is recognised by its address. A null pointer must not be added to a
        // std::string, hence the (unset) text, which also tells it from an empty value.
        const std::string label =
            std::string(c.command == &theme ? "--theme-colours " : "") +
            "TURFDASH_THEME_COLOURS=" + (c.theme_variable ? c.theme_variable : "(unset)") +
            " COLORTERM=" + (c.colorterm ? c.colorterm : "(unset)");
        EXPECT_EQ(c.theme_colours, wish.theme_colours) << label;
        EXPECT_EQ(c.direct_colour, wish.direct_colour) << label;
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionWithinEightyColumns) {
    const std::string help = usage_text();
    // Each text must stand unbroken on one line of the help, so rewrapping between stable and boy
    // would fail here.
    for (const char* needed : {"--user-records", "--theme-colours", "-h, --help", "-v, --version",
                               "TURFDASH_THEME_COLOURS", "HOOFBEAT.txt", "HOOFBEAT.ROL",
                               "HOOFBEAT.SAV", "XDG_DATA_HOME", "stable boy", "turfdash(6)"}) {
        EXPECT_NE(std::string::npos, help.find(needed)) << needed;
    }
    std::istringstream lines(help);
    // The size leaves out the new line and counts bytes, which equal columns as long as the help
    // is plain ASCII.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    // Reading by lines gives the same result with or without a last new line, so the ending is
    // checked by itself.
    EXPECT_EQ('\n', help.back());
    // The version is written out here, so a change of GAME_VERSION has to change this line too.
    EXPECT_EQ("turfdash 2.02\n", version_text());
}

// The table of the first test has no column for plain, so the flag is checked here, alone and
// between other switches.
TEST(CommandLineTest, PlainModeIsAnOptionOfItsOwn) {
    const struct {
        std::vector<const char*> arguments;
        bool plain;
    } cases[] = {
        {{}, false},
        {{"--plain"}, true},
        {{"--user-records", "--plain", "--theme-colours"}, true},
        {{"--theme-colours"}, false},
    };
    for (const auto& c : cases) {
        const CommandLine command = read(c.arguments);
        EXPECT_EQ(Action::play, command.action);
        EXPECT_EQ(c.plain, command.plain) << c.arguments.size();
    }
    EXPECT_EQ(Action::refuse, read({"--plains"}).action);
    // The blank after the name finds the option's own entry; the usage line has a bracket there.
    EXPECT_NE(std::string::npos, usage_text().find("--plain "));
}

}  // namespace
}  // namespace turfdash
