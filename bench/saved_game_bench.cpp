// What a save point costs the game at the start of a meeting: the saved game's text, and the
// whole save written as the game writes it (a temporary file, to the disk, renamed into place),
// in a folder under the system's temporary directory (TMPDIR), or under BENCH_SAVE_DIR when set,
// to measure another disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/scripted_backend.h"
#include "game/game.h"
#include "records/saved_game.h"
#include "season/save_points.h"
#include "terminal/terminal_record_folder.h"

namespace turfdash {
namespace {

// A game in its second year, with every owner, horse and jockey filled in.
GameState game_under_way() {
    GameState state = new_game_state();
    state.player_count = 4;
    seed_computer_owners(state);
    for (int k = 1; k <= state.player_count; ++k) state.owners[k].name = "Trainer number one";
    assign_horse_owners(state);
    state.year = 2;
    state.race_number = 3;
    state.entry_margin = 4;
    for (int k = 1; k <= 10; ++k) state.owners[k].money = 12'345L * k;
    for (int h = 1; h <= 20; ++h) state.horses[h].fitness = 60 + h;
    state.runner_count = 12;
    for (int slot = 1; slot <= 12; ++slot) state.runners[slot] = {slot, 30, RUNNER_IN};
    return state;
}

std::filesystem::path bench_folder() {
    const char* chosen = std::getenv("BENCH_SAVE_DIR");
    const std::filesystem::path base = chosen ? chosen : std::filesystem::temp_directory_path();
    const auto folder = base / ("turfdash-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_SavedGameText(benchmark::State& run) {
    const GameState state = game_under_way();
    const Random random(7);
    for (auto _ : run) {
        benchmark::DoNotOptimize(
            saved_game_bytes(state, random, {2, 3, SavePoint::Stage::meeting}));
    }
}
BENCHMARK(BM_SavedGameText);

// The save point as the season loop makes it.
void BM_SavePointWritten(benchmark::State& run) {
    const std::filesystem::path folder = bench_folder();
    GameState state = game_under_way();
    ScriptedBackend backend;
    Console console(backend);
    Random random(7);
    Game game{state, console, random};
    TerminalRecordFolder records(folder);
    SavedGameKeeper keeper(records);
    for (auto _ : run) keeper.save(game, {2, 3, SavePoint::Stage::meeting});
    run.counters["bytes"] = static_cast<double>(
        saved_game_bytes(state, random, {2, 3, SavePoint::Stage::meeting}).size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePointWritten)->Unit(benchmark::kMicrosecond);

void BM_SavedGameRead(benchmark::State& run) {
    const std::string bytes =
        saved_game_bytes(game_under_way(), Random(7), {2, 3, SavePoint::Stage::meeting});
    for (auto _ : run) benchmark::DoNotOptimize(read_saved_game(bytes));
}
BENCHMARK(BM_SavedGameRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace turfdash
