// The dreadful song of the national, as the music service queues it on the game's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/music.h"
#include "console/scripted_backend.h"
#include "race/national_start.h"
#include "sound_recorder.h"

namespace turfdash {
namespace {

std::vector<std::vector<Note>> tune_notes() {
    MusicSettings settings;
    std::vector<std::vector<Note>> strings;
    for (std::string_view music : NATIONAL_TUNE) strings.push_back(parse_music(music, settings));
    return strings;
}

std::string number_with_two_decimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

long tick_at(double seconds) { return std::lround(std::ceil(seconds * TICKS_PER_SECOND - 1e-9)); }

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

// The song as the sound card is handed it: its 59 notes and rests in order, each a frequency of
// octave 3 (0 for a rest) and a length (1/n of a whole note, 2/n s), the notes sounding for the
// first 7/8. It is over 17.80 s after it began, on the game's clock.
TEST(NationalTune, FiftyNineNotesInOrderOverSeventeenPointEightSeconds) {
    constexpr double C = 528, D = 594, D_SHARP = 627, E = 660, F = 704, REST = 0;
    // clang-format off
    const struct {
        double frequency;
        int length;
    } song[] = {
        // "MBO3CDD#E8E8D8C8E8E8D8C8F8F8D8C8F8F8D8CP16"
        {C, 4}, {D, 4}, {D_SHARP, 4}, {E, 8}, {E, 8}, {D, 8}, {C, 8}, {E, 8}, {E, 8}, {D, 8},
        {C, 8}, {F, 8}, {F, 8}, {D, 8}, {C, 8}, {F, 8}, {F, 8}, {D, 8}, {C, 4}, {REST, 16},
        // "O3ED8C6DC8C6DC8CP32"
        {E, 4}, {D, 8}, {C, 6}, {D, 4}, {C, 8}, {C, 6}, {D, 4}, {C, 8}, {C, 4}, {REST, 32},
        // "C8D8D#8E8E8D8C8E8E8D8C8F8F8D8C8F8F8D8CP16"
        {C, 8}, {D, 8}, {D_SHARP, 8}, {E, 8}, {E, 8}, {D, 8}, {C, 8}, {E, 8}, {E, 8}, {D, 8},
        {C, 8}, {F, 8}, {F, 8}, {D, 8}, {C, 8}, {F, 8}, {F, 8}, {D, 8}, {C, 4}, {REST, 16},
        // "O3ED8C6D6C6F5E6D6C"
        {E, 4}, {D, 8}, {C, 6}, {D, 6}, {C, 6}, {F, 5}, {E, 6}, {D, 6}, {C, 4},
    };
    // clang-format on
    ScriptedBackend backend;
    SoundRecorder recorder(backend);
    Console console(backend, recorder);
    for (std::string_view music : NATIONAL_TUNE) console.play_music(music);
    console.play_music("MF");  // waits for the queue to empty

    ASSERT_EQ(std::size(song), recorder.heard.size());
    for (std::size_t n = 0; n < std::size(song); ++n) {
        const Note& note = recorder.heard[n].note;
        const double seconds = 2.0 / song[n].length;
        EXPECT_EQ(song[n].frequency, note.frequency) << "note " << n + 1;
        EXPECT_NEAR(seconds, note.seconds, 1e-9) << "note " << n + 1;
        EXPECT_NEAR(song[n].frequency == REST ? 0 : seconds * 7 / 8, note.sounding_seconds, 1e-9)
            << "note " << n + 1;
    }
    EXPECT_EQ("17.80", number_with_two_decimals(backend.ticks_elapsed() / TICKS_PER_SECOND));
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
    EXPECT_EQ(MUSIC_QUEUE_PLACES, console.sound().queued());
    console.play_music("MF");
    EXPECT_EQ(tick_at(tune_seconds), backend.ticks_elapsed());
    EXPECT_NEAR(17.8, backend.ticks_elapsed() / TICKS_PER_SECOND, 0.1);
}

}  // namespace
}  // namespace turfdash
