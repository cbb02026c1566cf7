#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"

namespace turfdash {

// One piece of what a listener hears of the screen, in code page 437.
struct HeardText {
    // Characters of the answer being typed that were taken back (Backspace, Esc) before `text`.
    int rubbed_out = 0;
    std::string text;
    // False for a prompt waiting for its answer and for the echo of that answer: the line goes
    // on after it. A plain front end writes it with no new line, and the echo after it.
    bool ends_line = true;
};

// The screen as a listener follows it: each line the game writes is heard once, whole, when it
// is written. A line written again (the same words on a new screen) is heard again; a line that
// stood and was not rewritten is not, also when the screen scrolls. A line without a letter or
// a digit (a row of asterisks, the track) is never heard. A text that wrapped at column 80 onto
// the rows below is heard as one line. A prompt whose answer is being typed
// is heard as the prompt, then the answer's characters as they are echoed, then the line's end.
//
// A front end keeps one transcript for its one screen and takes from it whenever it shows the
// screen, and before it says a told sentence, so the two come in the order they were written.
class Transcript {
public:
    // The lines written on `screen` since the last take, top to bottom, with the prompt being
    // answered last. The line under the cursor is still being written, so it is held back until
    // the cursor leaves it, unless `waiting_for_key`: the player must hear it before answering.
    std::vector<HeardText> take(const Screen& screen, bool waiting_for_key);

private:
    bool follow_answer(const Screen& screen, std::vector<HeardText>& heard);
    int answer_row_now(const Screen& screen) const;

    std::uint64_t heard_writes_ = 0;          // every write up to this one has been heard
    std::vector<std::uint64_t> held_writes_;  // of the rows held back, the cursor still in them
    int answer_row_ = 0;                      // the prompt's row when the answer began, 0 when none
    std::uint64_t answer_scrolls_ = 0;
    std::uint64_t answer_clears_ = 0;
    std::string answer_heard_;  // the prompt's row as heard so far
};

// Whether a row of CP437 text is worth hearing: it has a letter or a digit.
bool has_words(std::string_view bytes);

}  // namespace turfdash
