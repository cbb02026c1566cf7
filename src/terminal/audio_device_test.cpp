#include "terminal/audio_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio_recording.h"
#include "console/console.h"
#include "console/music.h"
#include "console/scripted_backend.h"

namespace turfdash {
namespace {

std::string scratch_file(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("turfdash-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// Plays the notes of a music string one after another, as the music service hands them over.
std::vector<Note> play(SdlSoundOutput& output, std::string_view music) {
    MusicSettings settings;
    std::vector<Note> notes = parse_music(music, settings);
    for (const Note& note : notes) output.play(note);
    return notes;
}

TEST(AudioDevice, DiskDriverRecordsSquareWavesOfTheNotes) {
    DiskAudio disk(scratch_file("notes.raw"));
    SdlSoundOutput output;
    const std::vector<Note> notes = play(output, "O3C8D8D#8E8F8P8C16O2A16");
    output.finish();
    EXPECT_FALSE(output.without_card());
    expect_heard(notes, disk.sounds());
}

TEST(AudioDevice, CardClosesWhenQuietAndOpensAgainForTheNextSound) {
    DiskAudio disk(scratch_file("tones.raw"));
    SdlSoundOutput output;
    output.play({880, 0.1, 0.1});
    output.finish();
    // The driver starts a new file each time the card opens.
    output.play({40, 1 / 18.2065, 1 / 18.2065});
    output.finish();
    const std::vector<RecordedSound> sounds = disk.sounds();
    ASSERT_EQ(1u, sounds.size());
    EXPECT_NEAR(40, sounds[0].frequency, 0.1);
    EXPECT_NEAR(1 / 18.2065, sounds[0].seconds, 1 / RECORDING_RATE);
}

TEST(AudioDevice, WithoutACardNotesAreDropped) {
    // The disk driver starts, then cannot open its file: the same as a machine whose audio
    // starts but has no device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent/turfdash/out.raw", 1);
    SdlSoundOutput output;
    output.play({528, 0.5, 0.4});
    output.finish();
    EXPECT_TRUE(output.without_card());
    output.play({528, 0.5, 0.4});
    output.finish();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

constexpr const char* MISSING_LIBRARY = "libturfdash-no-such-library.so.0";

// Game ticks a foreground tune and a tone after it take on the scripted clock.
long ticks_to_play(SoundOutput& output) {
    ScriptedBackend backend;
    Console console(backend, output);
    console.play_music("MFT180O3C8D8E8F8G4P8");
    console.play_tone(800, 5);
    console.play_music("MB O2L16ABAB");
    console.play_music("MF P4");
    return backend.ticks_elapsed();
}

TEST(AudioDevice, WithoutSdlTheGamePlaysSilentlyInTheSameTime) {
    // A card is there to play on, but SDL cannot be loaded.
    const std::string recording = scratch_file("unloaded.raw");
    DiskAudio disk(recording);
    SilentSound silent;
    const long silent_ticks = ticks_to_play(silent);
    ASSERT_GT(silent_ticks, 20) << "the foreground tunes hold the game";
    SdlSoundOutput output(MISSING_LIBRARY);
    EXPECT_EQ(silent_ticks, ticks_to_play(output));
    output.finish();
    EXPECT_TRUE(output.without_card());
    EXPECT_FALSE(std::filesystem::exists(recording));
    output.play({528, 0.5, 0.4});
    output.finish();
}

// The signal numbers blocked by a thread of this process, from /proc.
std::vector<std::uint64_t> blocked_signals_of_other_threads() {
    std::vector<std::uint64_t> masks;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(getpid())) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigBlk:", 0) != 0) continue;
            masks.push_back(std::stoull(line.substr(7), nullptr, 16));
        }
    }
    return masks;
}

TEST(AudioDevice, SoundThreadsLeaveSignalsToTheGame) {
    DiskAudio disk(scratch_file("signals.raw"));
    SdlSoundOutput output;
    output.play({528, 0.3, 0.3});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<std::uint64_t> masks = blocked_signals_of_other_threads();
    output.finish();
    // Our own thread and SDL's audio thread at least.
    EXPECT_GE(masks.size(), 2u);
    for (const std::uint64_t mask : masks) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT, SIGTSTP}) {
            EXPECT_TRUE(mask >> (signal - 1) & 1) << "signal " << signal;
        }
    }
}

TEST(AudioDevice, NothingReachesStderr) {
    DiskAudio disk(scratch_file("quiet.raw"));
    const std::string caught = scratch_file("stderr.txt");
    const int saved = dup(STDERR_FILENO);
    const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    {
        SdlSoundOutput output;
        output.play({528, 0.05, 0.05});
        output.finish();
    }
    {
        // A card that fails to open complains too.
        setenv("SDL_DISKAUDIOFILE", "/nonexistent/turfdash/out.raw", 1);
        SdlSoundOutput output;
        output.play({528, 0.05, 0.05});
        output.finish();
    }
    {
        SdlSoundOutput output(MISSING_LIBRARY);
        output.play({528, 0.05, 0.05});
        output.finish();
    }
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(0u, std::filesystem::file_size(caught));
    std::filesystem::remove(caught);
}

}  // namespace
}  // namespace turfdash
