// The dreadful song of the national, as the music service queues it on the game's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "console/console.h"
#include "console/music.h"
#include "console/scripted_backend.h"
#include "console/sound_recorder.h"
#include "race/national_start.h"

namespace turfdash {
namespace {

std::vector<std::vector<Note>> tune_notes() {
    MusicSettings settings;
    std::vector<std::vector<Note>> strings;
    for (std::string_view music : NATIONAL_TUNE) strings.push_back(parse_music(music, settings));
    return strings;
}

long tick_at(double seconds) {
    return std::lround(std::ceil(seconds * TICKS_PER_SECOND - 1e-9));
}

TEST(NationalTune, FourStringsOfFiftyNineNotesInOctaveThree) {
    const std::vector<std::vector<Note>> strings = tune_notes();
    const std::size_t counts[] = {20, 10, 20, 9};
    const double lengths[] = {5.875, 3.5 - 1.0 / 48, 5.125, 3.3 + 1.0 / 60};
    const std::set<double> scale = {528, 594, 627, 660, 704};
    double total = 0;
    for (std::size_t s = 0; s < strings.size(); ++s) {
        EXPECT_EQ(counts[s], strings[s].size()) << "string " << s + 1;
        double seconds = 0;
        for (const Note& note : strings[s]) {
            seconds += note.seconds;
            if (note.frequency != 0) {
                EXPECT_TRUE(scale.count(note.frequency))
                    << note.frequency << " Hz in string " << s + 1;
            }
        }
        EXPECT_NEAR(lengths[s], seconds, 1e-9) << "string " << s + 1;
        total += seconds;
    }
    EXPECT_NEAR(17.8, total, 0.01);
}

TEST(NationalTune, GameResumesAsTheTwentySeventhNoteBegins) {
    ScriptedBackend backend;
    SoundRecorder recorder(backend);
    Console console(backend, recorder);

    std::vector<double> starts;
    double time = 0;
    for (const auto& string : tune_notes()) {
        for (const Note& note : string) {
            starts.push_back(time);
            time += note.seconds;
        }
    }
    ASSERT_EQ(59u, starts.size());
    const double tune_seconds = time;

    std::vector<long> returned;
    for (std::string_view music : NATIONAL_TUNE) {
        console.play_music(music);
        returned.push_back(backend.ticks_elapsed());
    }
    EXPECT_EQ(0, returned[0]);
    EXPECT_EQ(0, returned[1]);
    EXPECT_EQ(tick_at(starts[50 - 33]), returned[2]);  // the 50th goes in as the 18th begins
    EXPECT_EQ(tick_at(starts[27 - 1]), returned[3]);
    EXPECT_NEAR(8.0, returned[3] / TICKS_PER_SECOND, 0.1);

    // Every note reaches the sound card as it enters the queue: the first 33 at once, then each
    // as the note 32 places before it begins.
    ASSERT_EQ(59u, recorder.heard.size());
    for (std::size_t n = 34; n <= 59; ++n) {
        EXPECT_EQ(tick_at(starts[n - 33]), recorder.heard[n - 1].tick) << "note " << n;
    }
    EXPECT_EQ(0, recorder.heard[32].tick);

    // The rest plays on while the game goes on, and the song has ended about 17.8 s in.
    EXPECT_EQ(MUSIC_QUEUE_PLACES, console.sound().queued(console));
    console.play_music("MF");
    EXPECT_EQ(tick_at(tune_seconds), backend.ticks_elapsed());
    EXPECT_NEAR(17.8, backend.ticks_elapsed() / TICKS_PER_SECOND, 0.1);
}

}  // namespace
}  // namespace turfdash
