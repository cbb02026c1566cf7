#pragma once

#include <string>
#include <string_view>

#include "console/backend.h"

namespace turfdash {

// How long a lone Esc byte waits for the rest of an escape sequence before it counts as the
// Esc key. Terminals send a whole sequence at once, so a short wait is enough.
inline constexpr int ESCAPE_DELAY_MS = 25;

// Turns the bytes a terminal sends into the game's keys: one CP437 character, Enter "\r",
// Backspace "\b", Esc "\x1b", a control character such as Tab as its own byte, or a special
// key as 0 and its PC keyboard scan code ("\0H" is cursor up). Every key press becomes a key:
// one the game has no name for (a character the code page lacks, an unknown sequence, a byte
// that is not UTF-8) is the special key "\0\0". Only reports that are no key press, such as
// mouse reports and the marks around pasted text, are dropped. CR LF is one Enter.
//
// It reads nothing itself: the terminal feeds it bytes as they arrive and tells it when an
// escape sequence has been left unfinished for ESCAPE_DELAY_MS.
class KeyDecoder {
public:
    // With `utf8` unset the terminal's text is taken as plain ASCII and other bytes are dropped.
    explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

    // Decodes as many keys as the bytes so far make up; an unfinished sequence is kept.
    void feed(std::string_view bytes, KeyQueue& keys);
    // True while an unfinished sequence waits for more bytes.
    bool waiting() const { return !pending_.empty(); }
    // No more bytes came in time: a lone Esc is the Esc key, and the rest is taken as typed.
    void time_out(KeyQueue& keys);

private:
    void decode(KeyQueue& keys, bool timed_out);

    std::string pending_;
    bool utf8_;
    bool after_cr_ = false;  // the last byte was a CR, so an LF straight after it is no key
};

}  // namespace turfdash
