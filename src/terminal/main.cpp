#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "season/start_up.h"
#include "terminal/audio_device.h"
#include "terminal/command_line.h"
#include "terminal/error_report.h"
#include "terminal/plain_backend.h"
#include "terminal/records_wait.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_record_folder.h"
#include "terminal/terminal_signals.h"
#include "terminal/user_records.h"

using namespace turfdash;

namespace {

// The folder the game was started in, where it keeps its records unless told otherwise.
std::filesystem::path current_folder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) throw std::runtime_error("cannot tell which folder this is: " + error.message());
    return folder;
}

// A terminal that cannot place the cursor (as Emacs' shell says it is) shows the game as lines of
// text; redirected, the game is refused as on any terminal, unless --plain asks for lines.
bool plain_terminal(const char* type) {
    return type != nullptr && std::strcmp(type, "dumb") == 0 && isatty(STDIN_FILENO) &&
           isatty(STDOUT_FILENO);
}

// Plays one game on the terminal, full screen or (`plain`) as lines of text, with its records in
// `records`, or in the current folder when that is empty, and the player's own state folder in
// `state_directory`. Returns the signal that stopped it (0 when the input closed), or nothing
// when the game ran to its end. The terminal is given back before it returns, whichever way the
// game ended.
std::optional<int> play(bool plain, ColourWish colours, const std::filesystem::path& records,
                        const std::filesystem::path& state_directory) {
    std::unique_ptr<PlainBackend> lines;
    std::unique_ptr<TerminalBackend> full_screen;
    if (plain) {
        lines = std::make_unique<PlainBackend>(STDIN_FILENO, STDOUT_FILENO);
    } else {
        full_screen =
            std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO, nullptr, colours);
    }
    Backend& terminal = plain ? static_cast<Backend&>(*lines) : *full_screen;
    // The records' folder is made only once the terminal is known to be able to play.
    if (std::string problem; !records.empty() && !make_directories(records, problem))
        throw std::runtime_error(problem);
    SdlSoundOutput sound;  // opens the sound card only when the first sound plays
    Console console(terminal, sound);
    TerminalRecordFolder folder(records.empty() ? current_folder() : records, state_directory,
                                wait_on_screen(console));
    GameState state;
    Random random;
    Game game{state, console, random};
    std::optional<int> stopped;
    try {
        play_game(game, folder);
    } catch (const GameInterrupted& stop) {
        stopped = stop.signal;
    }
    if (lines) lines->finish();
    return stopped;
}

// Prints the text of --help or --version; fails when it could not be written whole.
int answer(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const CommandLine command = read_command_line(argc, argv);
    switch (command.action) {
        case CommandLine::Action::help:
            return answer(usage_text());
        case CommandLine::Action::version:
            return answer(version_text());
        case CommandLine::Action::refuse:
            std::fputs(error_report(command.problem).c_str(), stderr);
            return 2;
        case CommandLine::Action::play:
            break;
    }
    std::filesystem::path records;
    if (command.user_records) {
        std::string problem;
        records =
            user_records_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), problem);
        if (records.empty()) {
            std::fputs(error_report(problem).c_str(), stderr);
            return 1;
        }
    }
    ColourWish colours =
        colour_wish(command, std::getenv("TURFDASH_THEME_COLOURS"), std::getenv("COLORTERM"));
    colours.xterm_itself = std::getenv("XTERM_VERSION") != nullptr;
    std::optional<int> stopped;
    try {
        const bool plain = command.plain || plain_terminal(std::getenv("TERM"));
        stopped = play(plain, colours, records,
                       user_state_directory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    } catch (const TerminalUnavailable& problem) {
        std::fputs(error_report(problem.what()).c_str(), stderr);
        return 1;
    } catch (const std::exception& problem) {
        std::fputs(error_report(problem.what()).c_str(), stderr);
        return 1;
    }
    if (!stopped) return 0;
    // The end of input is no error of the game's, but the game did not finish either.
    if (*stopped == 0) return 1;
    die_of_signal(*stopped);
}
