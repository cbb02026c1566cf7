#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/sound_output.h"

namespace turfdash {

struct SdlLibrary;

// The sound card, through SDL's audio subsystem: every note becomes a square wave queued straight
// after the one before. A thread of its own loads SDL when the first sound arrives, opens the
// card and closes it again (quitting SDL's audio altogether) once the last note has played, so
// `play` never waits and a silent game has neither SDL in memory nor audio threads. Where SDL
// cannot be loaded or no card can be opened the notes are dropped, and the game plays on
// silently with the same timing, which the music service keeps on the game's clock. While SDL is
// loaded and the card opened or closed, SDL's log and the process's stderr are kept off the
// terminal.
class SdlSoundOutput final : public SoundOutput {
public:
    SdlSoundOutput();
    // Loads SDL from `library` instead of the usual file.
    explicit SdlSoundOutput(std::string library);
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
    void play_until_quiet(const SdlLibrary& sdl, std::unique_lock<std::mutex>& lock);

    const std::string library_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable quiet_;
    std::vector<Note> handed_;
    bool busy_ = false;
    bool stopping_ = false;
    bool without_card_ = false;
    std::thread worker_;
};

// Loads SDL, starts its audio and opens and closes the default card once, as the output does for
// the first sound, and says how long that took. Only the first load in a process reads the
// library from disk; later ones find it loaded.
struct SoundCardProbe {
    bool loaded = false;
    bool opened = false;
    double load_seconds = 0;   // loading SDL and looking up its functions
    double open_seconds = 0;   // starting SDL's audio and opening the card, or failing to
    double close_seconds = 0;  // closing the card and stopping SDL's audio
};
SoundCardProbe probe_sound_card();

}  // namespace turfdash
