#include "terminal/audio_device.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "terminal/sdl_library.h"

namespace turfdash {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int SAMPLE_RATE = 48000;
constexpr int BUFFER_SAMPLES = 1024;
constexpr Sint16 AMPLITUDE = 5000;
// How long the card stays open after the last note, so that the tail of the sound reaches the
// speaker before the device goes.
constexpr Seconds LINGER{0.25};

Clock::duration to_clock(Seconds seconds) {
    return std::chrono::duration_cast<Clock::duration>(seconds);
}

// ALSA and some SDL drivers print warnings straight to stderr, which would land on the curses
// screen; while this lives, fd 2 points at /dev/null.
class StderrMuted {
public:
    StderrMuted() {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~StderrMuted() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrMuted(const StderrMuted&) = delete;
    StderrMuted& operator=(const StderrMuted&) = delete;

private:
    int saved_ = -1;
};

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// Loads SDL and quietens it, or finds it cannot.
std::optional<SdlLibrary> load_sdl(const std::string& file) {
    StderrMuted muted;
    std::optional<SdlLibrary> sdl = load_sdl_library(file.c_str());
    if (sdl) {
        // SDL would otherwise take over SIGINT and SIGTERM, which belong to the game.
        sdl->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl->log_set_output_function(discard_log, nullptr);
    }
    return sdl;
}

// One opening of the card: SDL's audio started, a device opened, notes queued as square waves.
class AudioDevice {
public:
    explicit AudioDevice(const SdlLibrary& sdl) : sdl_(sdl) {
        StderrMuted muted;
        if (sdl_.init_sub_system(SDL_INIT_AUDIO) != 0) return;
        started_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = SAMPLE_RATE;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = BUFFER_SAMPLES;
        SDL_AudioSpec obtained{};
        device_ = sdl_.open_audio_device(nullptr, 0, &wanted, &obtained, 0);
        if (device_ != 0) buffer_time_ = Seconds(double(obtained.samples) / obtained.freq);
    }
    ~AudioDevice() {
        StderrMuted muted;
        if (device_ != 0) sdl_.close_audio_device(device_);
        if (started_) sdl_.quit_sub_system(SDL_INIT_AUDIO);
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool is_open() const { return device_ != 0; }

    void queue(const Note& note) {
        const std::int64_t first = written_;
        const std::int64_t sound_end = sample_at(queued_seconds_ + note.sounding_seconds);
        queued_seconds_ += note.seconds;
        written_ = std::max(first, sample_at(queued_seconds_));
        samples_.assign(static_cast<std::size_t>(written_ - first), 0);
        const double cycles_per_sample = note.frequency / SAMPLE_RATE;
        for (std::int64_t i = 0; i < std::min(sound_end, written_) - first; ++i) {
            const double phase = static_cast<double>(i) * cycles_per_sample;
            samples_[static_cast<std::size_t>(i)] =
                phase - std::floor(phase) < 0.5 ? AMPLITUDE : Sint16(-AMPLITUDE);
        }
        if (!samples_.empty()) {
            sdl_.queue_audio(device_, samples_.data(),
                             static_cast<Uint32>(samples_.size() * sizeof(Sint16)));
        }
        const auto now = Clock::now();
        playing_until_ = std::max(now, playing_until_) + to_clock(Seconds(note.seconds));
        if (paused_) {
            sdl_.pause_audio_device(device_, 0);
            paused_ = false;
        }
    }

    // When the card may close: after the last note, the device's own buffer and a short linger.
    Clock::time_point quiet_at() const {
        auto end = playing_until_;
        if (const Uint32 bytes = sdl_.get_queued_audio_size(device_); bytes > 0) {
            // The card started late, or runs slow: it still has this much to play.
            const Seconds left(bytes / double(SAMPLE_RATE * sizeof(Sint16)));
            end = std::max(end, Clock::now() + to_clock(left));
        }
        return end + to_clock(2 * buffer_time_ + LINGER);
    }

private:
    static std::int64_t sample_at(double seconds) { return std::llround(seconds * SAMPLE_RATE); }

    const SdlLibrary& sdl_;
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool paused_ = true;
    Seconds buffer_time_{0};
    double queued_seconds_ = 0;
    std::int64_t written_ = 0;
    Clock::time_point playing_until_{};
    std::vector<Sint16> samples_;
};

}  // namespace

SdlSoundOutput::SdlSoundOutput() : SdlSoundOutput(SDL_LIBRARY_FILE) {}

SdlSoundOutput::SdlSoundOutput(std::string library) : library_(std::move(library)) {
    // The sound thread, and SDL's audio threads started from it, block every signal, so that
    // the game's thread is always the one to take Ctrl-C or a resize.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    worker_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SdlSoundOutput::~SdlSoundOutput() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SdlSoundOutput::play(const Note& note) {
    {
        std::lock_guard lock(mutex_);
        if (without_card_) return;
        handed_.push_back(note);
        busy_ = true;
    }
    wake_.notify_all();
}

void SdlSoundOutput::finish() {
    std::unique_lock lock(mutex_);
    quiet_.wait(lock, [this] { return !busy_ || stopping_; });
}

bool SdlSoundOutput::without_card() {
    std::lock_guard lock(mutex_);
    return without_card_;
}

void SdlSoundOutput::run() {
    std::optional<SdlLibrary> sdl;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !handed_.empty(); });
        if (stopping_) break;
        if (!sdl) {
            // The first sound of the game. Without SDL, like without a card, the game is silent.
            lock.unlock();
            sdl = load_sdl(library_);
            lock.lock();
        }
        if (sdl) {
            play_until_quiet(*sdl, lock);
        } else {
            without_card_ = true;
            handed_.clear();
        }
        if (handed_.empty()) {
            busy_ = false;
            quiet_.notify_all();
        }
    }
    busy_ = false;
    quiet_.notify_all();
    lock.unlock();
    // SDL keeps its error text in storage of this thread, which SDL did not start.
    if (sdl) sdl->tls_cleanup();
}

// Opens the card, plays what is handed over until it has all been heard, and closes the card.
// SDL is only ever called with the lock free, so that `play` never waits for it.
void SdlSoundOutput::play_until_quiet(const SdlLibrary& sdl, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    auto device = std::make_unique<AudioDevice>(sdl);
    lock.lock();
    if (!device->is_open()) {
        without_card_ = true;
        handed_.clear();
    }
    std::vector<Note> notes;
    while (device->is_open() && !stopping_) {
        if (!handed_.empty()) {
            notes.swap(handed_);
            lock.unlock();
            for (const Note& note : notes) device->queue(note);
            notes.clear();
            lock.lock();
            continue;
        }
        lock.unlock();
        const auto quiet_at = device->quiet_at();
        lock.lock();
        if (stopping_ || !handed_.empty()) continue;
        if (Clock::now() >= quiet_at) break;
        wake_.wait_until(lock, quiet_at, [this] { return stopping_ || !handed_.empty(); });
    }
    lock.unlock();
    device.reset();
    lock.lock();
}

SoundCardProbe probe_sound_card() {
    SoundCardProbe probe;
    const auto start = Clock::now();
    const std::optional<SdlLibrary> sdl = load_sdl(SDL_LIBRARY_FILE);
    const auto loaded = Clock::now();
    probe.loaded = sdl.has_value();
    probe.load_seconds = Seconds(loaded - start).count();
    if (!sdl) return probe;
    auto device = std::make_unique<AudioDevice>(*sdl);
    const auto opened = Clock::now();
    probe.opened = device->is_open();
    device.reset();
    probe.open_seconds = Seconds(opened - loaded).count();
    probe.close_seconds = Seconds(Clock::now() - opened).count();
    sdl->tls_cleanup();
    return probe;
}

}  // namespace turfdash
