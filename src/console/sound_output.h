#pragma once

#include "console/music.h"

namespace turfdash {

// Where the tone generator's notes go: the sound card, nowhere, or a test's recorder. The music
// service keeps the timing on the game's clock; an output only plays each note it is handed
// straight after the ones before it, and must return at once.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const Note& note) = 0;
};

// Plays nothing: the game keeps its timing without a sound card.
class SilentSound final : public SoundOutput {
public:
    void play(const Note&) override {}
};

// The output of a console that was given none.
SoundOutput& silent_sound();

}  // namespace turfdash
