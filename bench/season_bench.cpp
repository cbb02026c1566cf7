#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/scripted_backend.h"
#include "race/entries.h"
#include "race/race.h"
#include "race_steps.h"
#include "season/season.h"
#include "season/start_up.h"
#include "terminal/terminal_record_folder.h"

namespace turfdash {
namespace {

// Whether row `r` reads `text` and nothing after it; looks at the cells, so the players below
// cost the game next to nothing.
bool row_reads(const Screen& screen, int r, std::string_view text) {
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
        const char expected = c <= static_cast<int>(text.size()) ? text[c - 1] : ' ';
        if (screen.at(r, c).glyph != static_cast<std::uint8_t>(expected)) return false;
    }
    return true;
}

// The players: the space bar at "PRESS SPACE", Enter at every question.
std::string answer(const Screen& screen) {
    const bool press_space = screen.row() > 1 && row_reads(screen, screen.row() - 1, "PRESS SPACE");
    return press_space ? " " : "\r";
}

std::string setup_keys(int players) {
    std::string keys = "\r" + std::to_string(players) + "\r";
    for (int k = 1; k <= players; ++k) keys += "Trainer\rFirst\rSecond\r";
    return keys;
}

// The games' record folder, out of the way under the temporary directory: the records as the
// terminal saves them, and no saved game kept (each game's save points would be timed too).
class BenchFolder : public TerminalRecordFolder {
public:
    BenchFolder() : TerminalRecordFolder(made()) {}
    SavedGameHold saved_game_hold() const override { return SavedGameHold::none; }

private:
    static std::filesystem::path made() {
        const auto scratch = std::filesystem::temp_directory_path() /
                             ("turfdash-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        return scratch;
    }
};

// A whole game, start-up to the end of the fifteenth race, headless on the scripted console with
// its virtual clock.
void BM_WholeGame(benchmark::State& bench) {
    BenchFolder folder;
    const int players = static_cast<int>(bench.range(0));
    long tick = 1;
    for (auto _ : bench) {
        ScriptedBackend backend(setup_keys(players));
        backend.set_tick(tick++);
        backend.set_responder(answer);
        Console console(backend);
        GameState state;
        Random random;
        Game game{state, console, random};
        SavedGameKeeper keeper(folder);
        start_up(game, folder, keeper);
        run_season(game, folder, keeper);
        benchmark::DoNotOptimize(state.owners[1].money);
    }
    bench.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// Counts what changes on the screen from one race step to the next: the cells, the runs of
// neighbouring changed cells (each needs a cursor move on a terminal), and the bytes a terminal
// that sends only changes would get: a cursor move of 8 bytes per run, a colour change of 5 bytes
// where the colour differs from the cell sent before, and the UTF-8 of each changed cell.
struct StepCounter : ScriptedBackend {
    using ScriptedBackend::ScriptedBackend;
    void present(const Screen& screen) override {
        ScriptedBackend::present(screen);
        shown = &screen;
    }
    void wait(WaitFor what, KeyQueue& keys) override {
        const bool racing = key_waits() == 1;  // after the card, before the track's space bar
        if (what == WaitFor::next_tick && racing && shown != nullptr) {
            if (last) count_changes(*last, *shown);
            last = *shown;
        }
        ScriptedBackend::wait(what, keys);
    }
    void count_changes(const Screen& before, const Screen& now) {
        ++steps;
        const ScreenChanges changes = changes_between(before, now);
        cells += changes.cells;
        runs += changes.runs;
        bytes += changes.least_bytes;
    }
    const Screen* shown = nullptr;
    std::optional<Screen> last;
    long steps = 0;
    long cells = 0;
    long runs = 0;
    long bytes = 0;
};

// A full field of twenty at full fitness in an ordinary race.
void BM_RaceStepChanges(benchmark::State& bench) {
    long steps = 0;
    long cells = 0;
    long runs = 0;
    long bytes = 0;
    std::uint64_t seed = 1;
    for (auto _ : bench) {
        StepCounter backend("  ");
        Console console(backend);
        GameState state = full_field_race();
        Random random(seed++);
        Game game{state, console, random};
        run_race(game);
        steps += backend.steps;
        cells += backend.cells;
        runs += backend.runs;
        bytes += backend.bytes;
    }
    const auto per_step = [&](long total) {
        return static_cast<double>(total) / static_cast<double>(steps);
    };
    bench.counters["cells_per_step"] = per_step(cells);
    bench.counters["runs_per_step"] = per_step(runs);
    bench.counters["bytes_per_step"] = per_step(bytes);
}
BENCHMARK(BM_RaceStepChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace turfdash
