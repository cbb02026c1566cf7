// The dreadful song through the sound card, recorded by SDL's disk driver in real time. It takes
// about 18 s, so it is left out of the ordinary run and has a test of its own (label "audio").
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "console/audio_device.h"
#include "console/audio_recording.h"
#include "console/console.h"
#include "console/music.h"
#include "race/national_start.h"

namespace turfdash {
namespace {

// A console backend on the real clock: ticks of 1/18.2065 s from its creation, no screen, no keys.
class RealClock final : public Backend {
  public:
    double elapsed() const { return Seconds(std::chrono::steady_clock::now() - start_).count(); }

    void present(const Screen&) override {}
    long tick_of_day() override { return static_cast<long>(elapsed() * TICKS_PER_SECOND); }
    CalendarDate today() override { return {2027, 1, 1}; }
    void collect_keys(KeyQueue&) override {}
    void wait(WaitFor, KeyQueue&) override {
        const Seconds next_tick((tick_of_day() + 1) / TICKS_PER_SECOND);
        std::this_thread::sleep_until(
            start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(next_tick));
    }

  private:
    using Seconds = std::chrono::duration<double>;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

TEST(AudioNationalTune, DISABLED_RecordedWholeThroughTheDiskDriver) {
    DiskAudio disk((std::filesystem::temp_directory_path() /
                    ("turfdash-" + std::to_string(getpid()) + "-tune.raw"))
                       .string());
    SdlSoundOutput output;
    RealClock clock;
    Console console(clock, output);

    for (std::string_view music : NATIONAL_TUNE) console.play_music(music);
    const double resumed = clock.elapsed();
    output.finish();
    const double ended = clock.elapsed();

    // The 27th note begins 8.04 s in; the game sees it at the next tick of its clock.
    EXPECT_GE(resumed, 8.04);
    EXPECT_LT(resumed, 8.04 + 2 / TICKS_PER_SECOND);
    // The card closes a little after the song's 17.8 s.
    EXPECT_GT(ended, 17.8);
    EXPECT_LT(ended, 18.8);

    MusicSettings settings;
    std::vector<Note> notes;
    for (std::string_view music : NATIONAL_TUNE) {
        for (const Note& note : parse_music(music, settings)) notes.push_back(note);
    }
    ASSERT_EQ(59u, notes.size());
    const std::vector<RecordedSound> sounds = disk.sounds();
    EXPECT_EQ(56u, sounds.size());
    expect_heard(notes, sounds);
    if (!sounds.empty()) {
        EXPECT_NEAR(17.8 - notes.back().seconds / 8,
                    sounds.back().start + sounds.back().seconds - sounds.front().start, 0.01);
    }
}

}  // namespace
}  // namespace turfdash
