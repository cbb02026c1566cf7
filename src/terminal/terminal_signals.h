#pragma once

#include <termios.h>

#include <string_view>

namespace turfdash {

// The signals the game answers while it has the terminal. Ctrl-C, SIGTERM and SIGHUP ask it to
// stop; Ctrl-Z to step aside; a resize to redraw. Each handler only notes the signal and writes
// a byte to a pipe that the terminal's waits watch, so a blocked wait wakes at once and the game
// itself decides what to do. These handlers go in before curses starts, so curses installs none
// of its own.
//
// A crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, or SIGQUIT from Ctrl-\) cannot wait
// for the game: its handler gives the terminal its settings back, once, and lets the signal
// end the program as it would have.
//
// A write beyond the file size limit (ulimit -f) fails as a full disk does, and the game says
// so: SIGXFSZ is ignored rather than let end the program in the middle of a save.
//
// One at a time; the handlers in place before are put back when it goes.
class TerminalSignals {
public:
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable whenever a signal has come in.
    int wake_fd() const;
    void drain_wakes();

    // SIGINT, SIGTERM or SIGHUP once one has come in, else 0. It stays set.
    int stop_signal() const;
    bool take_resize();
    bool take_suspend();
    bool take_continue();

    // Stops the program as Ctrl-Z would, returning once it is continued.
    void stop_process();

    // What a crash signal puts back before the program dies: the terminal settings on
    // `terminal_fd` and the bytes in `reset` written to `output_fd`.
    static void arm_crash_restore(int terminal_fd, const termios& settings, int output_fd,
                                  std::string_view reset);
    static void disarm_crash_restore();
};

// Ends the program by `signal` with its default action, as if the game had never caught it.
[[noreturn]] void die_of_signal(int signal);

}  // namespace turfdash
