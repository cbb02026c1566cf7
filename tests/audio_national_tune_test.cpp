// The dreadful song through the sound card, recorded by SDL's disk driver. The game's clock is the
// scripted one, so the notes reach the card exactly as the game hands them over however busy the
// machine is; only the card plays in real time, which takes about 18 s, so the test is left out
// of the ordinary run and has one of its own (label "audio").
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "audio_recording.h"
#include "console/console.h"
#include "console/music.h"
#include "console/scripted_backend.h"
#include "race/national_start.h"
#include "terminal/audio_device.h"

namespace turfdash {
namespace {

TEST(AudioNationalTune, RecordedWholeThroughTheDiskDriver) {
    DiskAudio disk((std::filesystem::temp_directory_path() /
                    ("turfdash-" + std::to_string(getpid()) + "-tune.raw"))
                       .string());
    SdlSoundOutput output;
    ScriptedBackend clock;
    Console console(clock, output);

    for (std::string_view music : NATIONAL_TUNE) console.play_music(music);
    output.finish();
    EXPECT_FALSE(output.without_card());

    MusicSettings settings;
    std::vector<Note> notes;
    for (std::string_view music : NATIONAL_TUNE) {
        for (const Note& note : parse_music(music, settings)) notes.push_back(note);
    }
    ASSERT_EQ(59u, notes.size());
    const std::vector<RecordedSound> sounds = disk.sounds();
    EXPECT_EQ(56u, sounds.size());  // the three rests are silences
    expect_heard(notes, sounds);
    if (!sounds.empty()) {
        EXPECT_NEAR(17.8 - notes.back().seconds / 8,
                    sounds.back().start + sounds.back().seconds - sounds.front().start, 0.01);
    }
}

}  // namespace
}  // namespace turfdash
