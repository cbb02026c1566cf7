#pragma once

#include <vector>

#include "console/scripted_backend.h"
#include "console/sound_output.h"

namespace turfdash {

// A sound output for tests: it keeps every note handed to it, with the scripted clock's count
// of ticks at that moment.
class SoundRecorder final : public SoundOutput {
public:
    explicit SoundRecorder(const ScriptedBackend& backend) : backend_(backend) {}

    struct Heard {
        Note note;
        long tick = 0;
    };
    std::vector<Heard> heard;

    void play(const Note& note) override { heard.push_back({note, backend_.ticks_elapsed()}); }

private:
    const ScriptedBackend& backend_;
};

}  // namespace turfdash
