#pragma once

#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "console/real_time_backend.h"
#include "console/transcript.h"
#include "terminal/plain_text.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_signals.h"

namespace turfdash {

// The game as lines of text, for a screen reader, a braille display, a script or a log: each
// line the game writes is written once, as the transcript hears it, with the race told in
// words; a prompt is the last thing written, its line left open for the answer. Nothing else
// is sent: no escape byte, no cursor move, no colour, and the terminal's size does not matter.
//
// The keys are the full-screen game's. Where the input is a terminal it is read a key at a
// time without echo, the game echoing the answer itself, and its settings are given back on
// every way out (the end, a signal, Ctrl-Z, a crash). Input from a pipe or a file is read as
// bytes, a new line as Return, one key each time the game waits for a key and has none, so a
// script of answers is heard answering each question in turn and is never cut to the type-ahead
// buffer; its end stops the game only when the game waits for a key. The clock and the waits
// are those of the real-time backend.
class PlainBackend : public RealTimeBackend {
public:
    explicit PlainBackend(int input_fd = STDIN_FILENO, int output_fd = STDOUT_FILENO);
    ~PlainBackend() override;
    PlainBackend(const PlainBackend&) = delete;
    PlainBackend& operator=(const PlainBackend&) = delete;

    void present(const Screen& screen) override { screen_ = &screen; }
    // Writes what is new on the screen before waiting, so the player hears it first.
    void wait(WaitFor what, KeyQueue& keys) override;
    void collect_keys(KeyQueue& keys) override;
    void tell(std::string_view words) override;
    // Lines not yet written are written before they go, the one under the cursor too.
    void clearing(const Screen& screen) override;

    // Writes what is left on the screen and ends the last line: the game is over. The screen
    // last shown must still be there.
    void finish();
    // Gives the terminal's settings back; the destructor does it too.
    void restore();

protected:
    LocalTime local_time() override { return local_time_now(); }
    void sleep(double seconds, bool until_key) override;

private:
    void take_keyboard();
    void say_new_lines(bool waiting_for_key);
    void write_out(const std::string& bytes);
    void handle_signals();
    void read_input(KeyQueue& keys);
    void read_next_key(KeyQueue& keys);
    [[noreturn]] void input_closed();

    int input_fd_;
    int output_fd_;
    TerminalSignals signals_;
    bool from_terminal_ = false;
    bool input_ended_ = false;  // a pipe's end, met while the game was not waiting for a key
    bool waiting_for_key_ = false;
    bool keyboard_taken_ = false;
    termios original_{};
    termios keys_mode_{};
    std::string locale_before_;
    bool utf8_ = false;
    const Screen* screen_ = nullptr;
    Transcript transcript_;
    PlainText text_{false};
    TerminalInput input_;
};

}  // namespace turfdash
