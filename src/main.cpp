#include <cstdio>
#include <exception>
#include <optional>

#include "console/audio_device.h"
#include "console/console.h"
#include "console/terminal_backend.h"
#include "console/terminal_signals.h"
#include "game/game.h"
#include "season/season.h"
#include "season/start_up.h"

using namespace turfdash;

namespace {

// Plays one game on the terminal. Returns the signal that stopped it (0 when the input
// closed), or nothing when the game ran to its end. The terminal is given back before it
// returns, whichever way the game ended.
std::optional<int> play() {
    TerminalBackend terminal;
    SdlSoundOutput sound;  // opens the sound card only when the first sound plays
    Console console(terminal, sound);
    GameState state;
    Random random;
    Game game{state, console, random};
    try {
        start_up(game);
        run_season(game);
    } catch (const GameInterrupted& stop) {
        return stop.signal;
    }
    return std::nullopt;
}

}  // namespace

int main() {
    std::optional<int> stopped;
    try {
        stopped = play();
    } catch (const TerminalUnavailable& problem) {
        std::fprintf(stderr, "turfdash: %s\n", problem.what());
        return 1;
    } catch (const std::exception& problem) {
        std::fprintf(stderr, "turfdash: %s\n", problem.what());
        return 1;
    }
    if (!stopped) return 0;
    // The end of input is no error of the game's, but the game did not finish either.
    if (*stopped == 0) return 1;
    die_of_signal(*stopped);
}
