/*
 * Music and tones are played through a console on the scripted backend. Its clock moves only when
 * something waits, so the ticks elapsed are exactly how long a call blocked. The recorder's
 * entries pair each note with the tick at which it was handed over.
 */
#include "console/sound_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "sound_recorder.h"

namespace turfdash {
namespace {

struct SoundServiceTest : testing::Test {
    // The first tick at or after `seconds`.
    static long tick_at(double seconds) {
        // Waits end on whole ticks, so 0.5 s, about 9.1 ticks, becomes 10. The small subtraction
        // keeps a rounding error just above a whole number from adding a tick.
        return std::lround(std::ceil(seconds * TICKS_PER_SECOND - 1e-9));
    }

    // Members are built in the order declared, and each of the next two needs those before it.
    ScriptedBackend backend;
    SoundRecorder recorder{backend};
    Console console{backend, recorder};
};

TEST_F(SoundServiceTest, BackgroundMusicReturnsAtOnce) {
    console.play_music("MBO3CDE");
    EXPECT_EQ(0, backend.ticks_elapsed());
    ASSERT_EQ(3u, recorder.heard.size());
    EXPECT_DOUBLE_EQ(660, recorder.heard[2].note.frequency);
    // The first of the three notes sounds at once and so no longer counts as queued.
    EXPECT_EQ(2u, console.sound().queued());
}

TEST_F(SoundServiceTest, ForegroundMusicWaitsUntilItsNotesHaveEnded) {
    console.play_music("O3C8C8");
    EXPECT_EQ(tick_at(0.5), backend.ticks_elapsed());
    console.play_music("MFO3C8");
    // The second call starts on a whole tick, after the first note pair has ended, so the waits
    // round up separately: 10 + 5 = 15, where 0.75 s in one piece would give 14.
    EXPECT_EQ(tick_at(0.5) + tick_at(0.25), backend.ticks_elapsed());
}

TEST_F(SoundServiceTest, ForegroundMusicWaitsForBackgroundMusicBeforeIt) {
    console.play_music("MBO3C1");
    console.play_music("MFC8");
    // Here the second note starts exactly where the first ends, between ticks, so the 2 s and 0.25
    // s are added before rounding.
    EXPECT_EQ(tick_at(2.25), backend.ticks_elapsed());
}

TEST_F(SoundServiceTest, AFullQueueMakesTheCallWaitUntilANoteBegins) {
    // Forty sixteenths: the first sounds at once and 32 wait, so the 34th note can only go in
    // when the 2nd begins, and the call returns when the 40th is queued, as the 8th begins.
    console.play_music("MBO3L16" + std::string(40, 'C'));
    EXPECT_EQ(tick_at(7 * 0.125), backend.ticks_elapsed());
    ASSERT_EQ(40u, recorder.heard.size());
    for (std::size_t n = 1; n <= 40; ++n) {
        // Note 34 needs the 2nd to begin at 0.125 s, about 2.3 ticks, so it is handed over on tick
        // 3.
        const long expected = n <= 33 ? 0 : tick_at(double(n - 33) * 0.125);
        EXPECT_EQ(expected, recorder.heard[n - 1].tick) << "note " << n;
    }
    EXPECT_EQ(MUSIC_QUEUE_PLACES, console.sound().queued());
}

TEST_F(SoundServiceTest, ModeAndOctaveCarryOverBetweenCalls) {
    console.play_music("MBO3");
    console.play_music("C");
    EXPECT_EQ(0, backend.ticks_elapsed());
    // The string holds no note, but switching to the foreground makes the call wait for the C
    // queued before it.
    console.play_music("MF");
    EXPECT_EQ(tick_at(0.5), backend.ticks_elapsed());
    ASSERT_EQ(1u, recorder.heard.size());
    EXPECT_DOUBLE_EQ(528, recorder.heard[0].note.frequency);
    console.play_music("D8");
    EXPECT_EQ(tick_at(0.5) + tick_at(0.25), backend.ticks_elapsed());
}

TEST_F(SoundServiceTest, ToneReturnsAtOnceEvenWithTheQueueFull) {
    // One note sounds and 32 wait, so the queue is full and another music note would have to wait.
    console.play_music("MBO3L16" + std::string(33, 'C'));
    console.play_tone(40, 1);
    EXPECT_EQ(0, backend.ticks_elapsed());
    ASSERT_EQ(34u, recorder.heard.size());
    const Note tone = recorder.heard.back().note;
    EXPECT_DOUBLE_EQ(40, tone.frequency);
    EXPECT_DOUBLE_EQ(1 / TICKS_PER_SECOND, tone.seconds);
    EXPECT_DOUBLE_EQ(tone.seconds, tone.sounding_seconds);
    // The tone takes a place and its time in the queue.
    console.play_music("MF");
    EXPECT_EQ(tick_at(33 * 0.125 + 1 / TICKS_PER_SECOND), backend.ticks_elapsed());
}

TEST_F(SoundServiceTest, TonesBelowTheLowestFrequencyAreSilencesOfTheSameLength) {
    console.play_tone(36, 3);
    // A tone of no length is dropped before it reaches the output, which is why one note is heard.
    console.play_tone(37, 0);
    ASSERT_EQ(1u, recorder.heard.size());
    EXPECT_EQ(0, recorder.heard[0].note.frequency);
    EXPECT_EQ(0, recorder.heard[0].note.sounding_seconds);
    EXPECT_DOUBLE_EQ(3 / TICKS_PER_SECOND, recorder.heard[0].note.seconds);
}

TEST_F(SoundServiceTest, QueueWaitsGoOnOverMidnight) {
    // The call below waits 16 ticks, so midnight falls in the middle of it.
    backend.set_tick(TICKS_PER_DAY - 3);
    console.play_music("MBO3L16" + std::string(40, 'C'));
    EXPECT_EQ(tick_at(7 * 0.125), backend.ticks_elapsed());
    console.play_music("MF");
    EXPECT_EQ(tick_at(40 * 0.125), backend.ticks_elapsed());
}

TEST_F(SoundServiceTest, KeysTypedWhileTheQueueIsFullStayInTheTypeAhead) {
    // 34 notes are one more than fit, so the call has to wait. The backend hands over typed-ahead
    // keys during a wait, and they must still come out in order afterwards.
    backend.type_ahead("xy");
    console.play_music("MBO3L16" + std::string(34, 'C'));
    EXPECT_GT(backend.ticks_elapsed(), 0);
    EXPECT_EQ("x", console.poll_key());
    EXPECT_EQ("y", console.poll_key());
}

}  // namespace
}  // namespace turfdash
