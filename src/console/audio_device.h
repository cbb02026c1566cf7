#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "console/sound_output.h"

namespace turfdash {

// The sound card, through SDL's audio subsystem: every note becomes a square wave queued straight
// after the one before. A thread of its own opens the card when a sound arrives and closes it
// again (quitting SDL's audio altogether) once the last note has played, so `play` never waits
// and a silent game has no audio threads at all. Where no card can be opened the notes are
// dropped, and the game plays on silently with the same timing, which the music service keeps on
// the game's clock. While the card is opened or closed, SDL's log and the process's stderr are
// kept off the terminal.
class SdlSoundOutput final : public SoundOutput {
public:
    SdlSoundOutput();
    // Stops at once, cutting off anything still playing.
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void play(const Note& note) override;

    // Waits until every note handed over has played and the card is closed again.
    void finish();
    // True once a sound has found no card to play on.
    bool without_card();

private:
    void run();
    void play_until_quiet(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable quiet_;
    std::vector<Note> handed_;
    bool busy_ = false;
    bool stopping_ = false;
    bool without_card_ = false;
    std::thread worker_;
};

// Starts SDL's audio and opens and closes the default card once, as the output does for each
// sound after a silence, and says how long that took.
struct SoundCardProbe {
    bool opened = false;
    double open_seconds = 0;   // starting SDL's audio and opening the card, or failing to
    double close_seconds = 0;  // closing the card and stopping SDL's audio
};
SoundCardProbe probe_sound_card();

}  // namespace turfdash
