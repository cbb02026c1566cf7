#pragma once

#include "console/backend.h"
#include "console/key_decoder.h"

namespace turfdash {

// Keys from a terminal's input, for both ways of playing on a terminal: the bytes read as they
// come and decoded as the terminal sends them, an escape sequence left unfinished becoming keys
// once its time is up.
class TerminalInput {
public:
    TerminalInput() = default;
    TerminalInput(int input_fd, bool utf8) : input_fd_(input_fd), decoder_(utf8) {}

    // Moves the keys already typed into `keys`, without waiting; false once the input has closed.
    [[nodiscard]] bool read_waiting(KeyQueue& keys);
    // `seconds` (negative for no limit) cut to the time left for an unfinished escape sequence.
    double wait_limit(double seconds) const;
    KeyDecoder& decoder() { return decoder_; }

private:
    int input_fd_ = -1;
    KeyDecoder decoder_;
    double escape_due_ = 0;  // monotonic seconds at which an unfinished sequence times out
};

// Sleeps until `input_fd` (when not -1) has input or has closed, `wake_fd` has input, or
// `seconds` have passed (never, when negative).
void sleep_for_events(int input_fd, int wake_fd, double seconds);

}  // namespace turfdash
