#pragma once

#include "console/sound_output.h"

namespace turfdash {

// The tone generator as a square wave through the page's Web Audio. The page starts its audio
// at the player's first key press or tap, as browsers ask, and drops the notes handed to it
// before then or while the player has the sound off; the music service keeps the game's timing
// either way.
class WebSound final : public SoundOutput {
public:
    void play(const Note& note) override;
};

}  // namespace turfdash
