#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "console/game_clock.h"
#include "console/music.h"
#include "console/sound_output.h"

namespace turfdash {

// Notes and rests the background queue holds besides the one sounding.
inline constexpr std::size_t MUSIC_QUEUE_PLACES = 32;
inline constexpr double LOWEST_TONE_FREQUENCY = 37;

// The tone generator and music player behind the console. It keeps the queue of notes on the
// game's clock: a note leaves the queue when it begins to sound, and a music string that finds
// the queue full waits, tick by tick, for room. Each note goes to the sound output as it enters
// the queue, so the output always holds exactly what the queue does.
class SoundService {
public:
    SoundService(GameClock& clock, SoundOutput& output) : clock_(clock), output_(output) {}

    // A tone of `frequency` Hz for `ticks` clock ticks, after whatever is queued; never waits.
    // Below the lowest frequency it is a silence of the same length.
    void play_tone(double frequency, int ticks);
    // Queues the notes of a music string, waiting for room as needed. In the background mode it
    // then returns; in the foreground mode it waits until they have all played.
    void play_music(std::string_view music);

    const MusicSettings& settings() const { return settings_; }
    // Notes and rests queued that have not begun yet.
    std::size_t queued();

private:
    double now();
    void queue_note(const Note& note);
    void admit(double now, const Note& note);
    void drop_begun(double now);

    GameClock& clock_;
    SoundOutput& output_;
    MusicSettings settings_;
    std::deque<double> waiting_starts_;
    double playing_until_ = 0;
    bool clock_read_ = false;
    long last_tick_ = 0;
    long long ticks_ = 0;
};

}  // namespace turfdash
