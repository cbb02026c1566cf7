#pragma once

// Test support: what SDL's disk audio driver wrote, read back as the sounds it holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/music.h"

namespace turfdash {

inline constexpr double RECORDING_RATE = 48000;

// One stretch of sound between silences: where it starts and how long it lasts, in seconds, and
// its frequency from the rising zero crossings (a square wave fools rougher estimates).
struct RecordedSound {
    double start = 0;
    double seconds = 0;
    double frequency = 0;
};

inline std::vector<std::int16_t> read_recording(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    if (!samples.empty()) {
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    }
    return samples;
}

inline std::vector<RecordedSound> recorded_sounds(const std::vector<std::int16_t>& samples) {
    std::vector<RecordedSound> sounds;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        std::optional<std::size_t> first_rise, last_rise;
        int rises = 0;
        for (; i < samples.size() && samples[i] != 0; ++i) {
            if (i > first && samples[i - 1] < 0 && samples[i] > 0) {
                if (!first_rise) first_rise = i;
                last_rise = i;
                ++rises;
            }
        }
        RecordedSound sound{first / RECORDING_RATE, (i - first) / RECORDING_RATE, 0};
        if (rises >= 2) {
            sound.frequency = (rises - 1) * RECORDING_RATE / double(*last_rise - *first_rise);
        }
        sounds.push_back(sound);
    }
    return sounds;
}

// Checks that the recording holds the sounding notes, at their frequencies, for the first 7/8
// of their lengths, one straight after another (rests give longer silences).
inline void expect_heard(const std::vector<Note>& notes, const std::vector<RecordedSound>& sounds) {
    constexpr double ONE_SAMPLE = 1 / RECORDING_RATE;
    std::size_t s = 0;
    double offset = 0;
    double first_start = -1;
    for (std::size_t n = 0; n < notes.size(); offset += notes[n].seconds, ++n) {
        if (notes[n].frequency == 0) continue;
        ASSERT_LT(s, sounds.size()) << "note " << n + 1 << " was not heard";
        const RecordedSound& sound = sounds[s++];
        if (first_start < 0) first_start = sound.start - offset;
        EXPECT_NEAR(offset, sound.start - first_start, 2 * ONE_SAMPLE) << "note " << n + 1;
        EXPECT_NEAR(notes[n].sounding_seconds, sound.seconds, 2 * ONE_SAMPLE) << "note " << n + 1;
        EXPECT_NEAR(notes[n].frequency, sound.frequency, notes[n].frequency * 0.002)
            << "note " << n + 1;
    }
    EXPECT_EQ(s, sounds.size()) << "sounds that no note asked for";
}

// Points SDL at its disk driver, writing to a file of its own, while it lives.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& path) : path_(path) {
        std::remove(path.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::remove(path_.c_str());
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    std::vector<RecordedSound> sounds() const { return recorded_sounds(read_recording(path_)); }

private:
    std::string path_;
};

}  // namespace turfdash
