// The sound card: how long it takes to load SDL and open the card, and what it costs while the
// game is silent.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "terminal/audio_device.h"
#include "terminal/sdl_library.h"

namespace turfdash {
namespace {

// Arg 0: the machine as it is (here no sound card); arg 1: SDL's disk driver standing in for a
// card, writing to /dev/null.
void choose_card(const benchmark::State& state) {
    if (state.range(0) == 1) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
}

long threads_now() {
    long count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Context switches of the whole process so far: each thread's wake-up counts one.
long context_switches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// Ten silent milliseconds at a time; counts the process's threads and its wake-ups per stretch
// (the sleeping loop itself accounts for one).
void sit_silent(benchmark::State& state) {
    const long threads = threads_now();
    const long switches = context_switches();
    for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state.counters["threads"] = double(threads);
    state.counters["wakeups"] = double(context_switches() - switches) / double(state.iterations());
}

// The time is that of loading SDL and opening the card, as for the first sound after a silence.
// Only the first load of the process reads SDL from disk: `first_load_ms` is that one, the
// same in every run of one process; run a single benchmark alone to see it for its card.
void BM_OpenSoundCard(benchmark::State& state) {
    choose_card(state);
    static const double first_load_seconds = probe_sound_card().load_seconds;
    double load_seconds = 0;
    double close_seconds = 0;
    bool opened = false;
    for (auto _ : state) {
        const SoundCardProbe probe = probe_sound_card();
        state.SetIterationTime(probe.load_seconds + probe.open_seconds);
        load_seconds += probe.load_seconds;
        close_seconds += probe.close_seconds;
        opened = probe.opened;
    }
    state.counters["opened"] = opened;
    state.counters["first_load_ms"] = 1000 * first_load_seconds;
    state.counters["load_ms"] = 1000 * load_seconds / double(state.iterations());
    state.counters["close_ms"] = 1000 * close_seconds / double(state.iterations());
}
BENCHMARK(BM_OpenSoundCard)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What `main` pays at start-up for the sound card: the output only starts its thread.
void BM_CreateSoundOutput(benchmark::State& state) {
    for (auto _ : state) {
        SdlSoundOutput output;
        benchmark::DoNotOptimize(&output);
    }
}
BENCHMARK(BM_CreateSoundOutput)->Unit(benchmark::kMicrosecond);

// A silent stretch of the game after one sound has played and the card has closed again. The
// process's CPU time and wake-ups should be no more than those of the sleep itself.
void BM_SilentAfterASound(benchmark::State& state) {
    choose_card(state);
    SdlSoundOutput output;
    output.play({528, 0.05, 0.05});
    output.finish();
    sit_silent(state);
}
BENCHMARK(BM_SilentAfterASound)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime();

// The same silence with no sound output at all, to compare with.
void BM_SilentWithoutOutput(benchmark::State& state) { sit_silent(state); }
BENCHMARK(BM_SilentWithoutOutput)->MeasureProcessCPUTime()->UseRealTime();

// For comparison, a card left open but paused: SDL's audio thread goes on waking to feed it
// silence, which is why the output closes the card instead.
void BM_SilentWithAPausedCard(benchmark::State& state) {
    const std::optional<SdlLibrary> sdl = load_sdl_library();
    if (!sdl) {
        state.SkipWithError("SDL cannot be loaded");
        return;
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    sdl->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->log_set_output_function([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    sdl->init_sub_system(SDL_INIT_AUDIO);
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = sdl->open_audio_device(nullptr, 0, &wanted, nullptr, 0);
    sit_silent(state);
    if (device != 0) sdl->close_audio_device(device);
    sdl->quit_sub_system(SDL_INIT_AUDIO);
}
BENCHMARK(BM_SilentWithAPausedCard)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace turfdash
