/*
 * Start times are worked out as notes enter, so the queue needs no timer: reading the clock and
 * dropping the starts that have passed brings it up to date. playing_until_ is when the last
 * accepted note ends, and the next one starts then, or now if that is past.
 */
#include "console/sound_service.h"

#include <algorithm>

namespace turfdash {

// Seconds on the game's clock since the first sound, carried on over midnight.
double SoundService::now() {
    const long tick = clock_.tick_of_day();
    if (clock_read_) {
        // Midnight shows as a smaller tick: from TICKS_PER_DAY - 3 to 2 the corrected step is 5.
        // Readings must be less than a day apart.
        long step = tick - last_tick_;
        if (step < 0) step += TICKS_PER_DAY;
        ticks_ += step;
    }
    clock_read_ = true;
    last_tick_ = tick;
    return static_cast<double>(ticks_) / TICKS_PER_SECOND;
}

void SoundService::drop_begun(double now) {
    while (!waiting_starts_.empty() && waiting_starts_.front() <= now) waiting_starts_.pop_front();
}

std::size_t SoundService::queued() {
    drop_begun(now());
    return waiting_starts_.size();
}

void SoundService::queue_note(const Note& note) {
    double time = now();
    for (drop_begun(time); waiting_starts_.size() >= MUSIC_QUEUE_PLACES; drop_begun(time)) {
        clock_.wait_next_tick();
        time = now();
    }
    admit(time, note);
}

// The note begins when everything before it has played, and waits in the queue until then.
void SoundService::admit(double now, const Note& note) {
    const double start = std::max(now, playing_until_);
    // A note that begins at once takes no place in the queue.
    if (start > now) waiting_starts_.push_back(start);
    playing_until_ = start + note.seconds;
    output_.play(note);
}

void SoundService::play_tone(double frequency, int ticks) {
    if (ticks <= 0) return;
    const double seconds = ticks / TICKS_PER_SECOND;
    const double time = now();
    drop_begun(time);
    const bool audible = frequency >= LOWEST_TONE_FREQUENCY;
    // A silence is admitted like a tone, so later notes still wait for it.
    admit(time, {audible ? frequency : 0, seconds, audible ? seconds : 0});
}

void SoundService::play_music(std::string_view music) {
    for (const Note& note : parse_music(music, settings_)) queue_note(note);
    // Read after parsing, because the string itself can change the mode.
    if (settings_.background) return;
    while (now() < playing_until_) clock_.wait_next_tick();
}

}  // namespace turfdash
