// What the real terminal backend sends a terminal for each step of a race, against the least
// that the changed cells need. The game's own race code runs on the scripted clock, and every
// screen it presents goes through TerminalBackend to a pseudo-terminal whose other end counts
// the bytes that arrive.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "race/race.h"
#include "race_steps.h"
#include "terminal/terminal_backend.h"

namespace turfdash {
namespace {

// A pseudo-terminal of 80x25: the backend drives `program`, the benchmark reads `terminal`.
struct PseudoTerminal {
    PseudoTerminal() {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) std::abort();
        program = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        if (program < 0) std::abort();
        winsize size{};
        size.ws_row = SCREEN_ROWS;
        size.ws_col = SCREEN_COLUMNS;
        ioctl(terminal, TIOCSWINSZ, &size);
    }
    ~PseudoTerminal() {
        close(program);
        close(terminal);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Reads all that has arrived, until nothing more comes for 2 ms; returns the byte count.
    long drain() {
        long total = 0;
        std::array<char, 8192> buffer{};
        pollfd readable{terminal, POLLIN, 0};
        while (poll(&readable, 1, 2) > 0 && (readable.revents & POLLIN)) {
            const ssize_t count = read(terminal, buffer.data(), buffer.size());
            if (count <= 0) break;
            total += count;
        }
        return total;
    }

    int terminal = -1;
    int program = -1;
};

// The scripted console (one space bar for the race card, then the input closes) whose screens
// also go to the real terminal backend. Every wait for the next tick between the card and the
// end of the race follows one race step; the first of them also wipes the card for the track.
class RecordedTerminal : public ScriptedBackend {
public:
    RecordedTerminal(TerminalBackend& terminal, PseudoTerminal& pty, Palette palette)
        : ScriptedBackend(" "), terminal_(terminal), pty_(pty), palette_(palette) {}

    void present(const Screen& screen) override {
        ScriptedBackend::present(screen);
        pty_.drain();
        terminal_.present(screen);
        sent_ = pty_.drain();
        least_ = before_ ? changes_between(*before_, screen, palette_).least_bytes : 0;
        before_ = screen;
    }
    void wait(WaitFor what, KeyQueue& keys) override {
        if (what == WaitFor::next_tick && key_waits() == 1) {
            if (track_frames == 0) {
                track_frames = 1;
                track_sent = sent_;
                track_least = least_;
            } else {
                ++steps;
                step_sent += sent_;
                step_least += least_;
            }
        }
        ScriptedBackend::wait(what, keys);
    }

    long track_frames = 0;
    long track_sent = 0;
    long track_least = 0;
    long steps = 0;
    long step_sent = 0;
    long step_least = 0;

private:
    TerminalBackend& terminal_;
    PseudoTerminal& pty_;
    Palette palette_;
    long sent_ = 0;
    long least_ = 0;
    std::optional<Screen> before_;
};

constexpr std::array<const char*, 2> TERMINALS = {"xterm-256color", "tmux-256color"};

// A full field of twenty at full fitness in an ordinary race, two players, one race per
// iteration with a seed of its own; in the VGA colours (0) or the terminal's own (1).
void BM_RaceStepBytesOnTerminal(benchmark::State& bench) {
    const char* terminal_type = TERMINALS[static_cast<std::size_t>(bench.range(0))];
    const ColourWish colours{.theme_colours = bench.range(1) == 1};
    const Palette palette = colours.theme_colours ? Palette::sixteen : Palette::vga_indexed;
    bench.SetLabel(std::string(terminal_type) + (colours.theme_colours ? ", theme" : ", VGA"));
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    long steps = 0, step_sent = 0, step_least = 0, track_sent = 0, track_least = 0, races = 0;
    std::uint64_t seed = 1;
    for (auto _ : bench) {
        PseudoTerminal pty;
        TerminalBackend terminal(pty.program, pty.program, terminal_type, colours);
        RecordedTerminal recorded(terminal, pty, palette);
        Console console(recorded);
        GameState state = full_field_race();
        Random random(seed++);
        Game game{state, console, random};
        try {
            run_race(game);
        } catch (const GameInterrupted&) {
            // The space bar after the race: the input has closed, as the script meant.
        }
        terminal.restore();
        ++races;
        steps += recorded.steps;
        step_sent += recorded.step_sent;
        step_least += recorded.step_least;
        track_sent += recorded.track_sent;
        track_least += recorded.track_least;
    }
    const auto ratio = [](long a, long b) { return b > 0 ? static_cast<double>(a) / b : 0.0; };
    bench.counters["steps_per_race"] = ratio(steps, races);
    bench.counters["bytes_per_step"] = ratio(step_sent, steps);
    bench.counters["least_bytes_per_step"] = ratio(step_least, steps);
    bench.counters["step_bytes_over_least"] = ratio(step_sent, step_least);
    bench.counters["first_track_frame_bytes"] = ratio(track_sent, races);
    bench.counters["first_track_frame_least"] = ratio(track_least, races);
}
BENCHMARK(BM_RaceStepBytesOnTerminal)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turfdash
