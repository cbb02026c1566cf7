// How the game's timed pauses behave on the real terminal: how long each one lasts, how close
// after its tick boundary it ends, and how much processor time it takes while it waits.
//
// It needs a terminal of at least 80x25 on its input and output (bench/pauses.sh runs it in
// tmux). The benchmark report goes to stderr once the terminal has been given back.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <numeric>
#include <sstream>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/pauses.h"
#include "console/tick_clock.h"
#include "terminal/terminal_backend.h"

namespace turfdash {
namespace {

Console* console = nullptr;

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each iteration is one pause. Reported per pause: its real length (the time column), how late
// after the tick boundary that ended it the game went on (mean, median, 90th percentile and
// worst), the ticks it lasted, and the share of one core used over all the pauses.
void run_pauses(benchmark::State& state, void (*pause)(Console&)) {
    std::vector<double> lateness;
    long total_ticks = 0;
    const double cpu_before = cpu_seconds();
    const auto run_before = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const long start_tick = console->backend().tick_of_day();
        const auto began = std::chrono::steady_clock::now();
        pause(*console);
        const auto ended = std::chrono::steady_clock::now();
        const double now = local_time_now().seconds;
        const long end_tick = tick_at(now);
        const double late = now - tick_start(end_tick);
        lateness.push_back(late);
        total_ticks += (end_tick - start_tick + TICKS_PER_DAY) % TICKS_PER_DAY;
        state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
    }
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run_before).count();
    const auto pauses = static_cast<double>(state.iterations());
    std::sort(lateness.begin(), lateness.end());
    const auto percentile = [&](double share) {
        return 1000 * lateness[static_cast<std::size_t>(share * (lateness.size() - 1))];
    };
    state.counters["late_ms_mean"] =
        1000 * std::accumulate(lateness.begin(), lateness.end(), 0.0) / pauses;
    state.counters["late_ms_p50"] = percentile(0.5);
    state.counters["late_ms_p90"] = percentile(0.9);
    state.counters["late_ms_max"] = percentile(1.0);
    state.counters["ticks"] = static_cast<double>(total_ticks) / pauses;
    state.counters["cpu_percent"] = 100 * (cpu_seconds() - cpu_before) / real;
}

// Iterations chosen so that each pause kind is timed over about ten seconds.
BENCHMARK_CAPTURE(run_pauses, tick_pause, tick_pause)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_pauses, title_pause, title_pause)
    ->UseManualTime()
    ->Iterations(23)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_pauses, beat_pause, beat_pause)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_pauses, line_pause, line_pause)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turfdash

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::ostringstream report;
    try {
        turfdash::TerminalBackend terminal;
        turfdash::Console console(terminal);
        turfdash::console = &console;
        console.set_colour(turfdash::LIGHT_GREY);
        console.print_text("Timing the pauses: about 40 seconds.");
        benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
        reporter.SetOutputStream(&report);
        reporter.SetErrorStream(&report);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& problem) {
        std::cerr << "turfdash_pause_bench: " << problem.what() << '\n';
        return 1;
    }
    std::cerr << report.str();
    benchmark::Shutdown();
    return 0;
}
