#pragma once

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/real_time_backend.h"
#include "console/shown_cells.h"
#include "terminal/palette.h"
#include "terminal/room_message.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_signals.h"

struct screen;  // curses' own, kept out of the rest of the game

namespace turfdash {

// The program cannot run here: no terminal, or one that curses cannot drive.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The colours the terminal database gives terminal type `name` (-1 when it has no entry for it),
// read aside without disturbing curses.
int colours_of_terminal_type(const char* name, int output_fd = STDOUT_FILENO);

// The game's screen, keyboard and clock on the terminal the program was started in, drawn
// through ncursesw. The cells that changed are copied into curses, which sends the terminal only
// what changed. The clock is the local time of day; waits sleep in ppoll() until the tick they
// wait for, a key, or a signal, and never spin.
//
// A terminal of 24 rows, one short of the game's screen, shows the 24 rows that matter (see
// rows_in_view.h). While the terminal is smaller than 80x24 the game is held, its clock too,
// with a message asking for more room (and the first time, the terminal itself is asked to
// grow); once there is room again the whole screen is drawn afresh from the model.
//
// Where the terminal has 256 colours the game's sixteen are the VGA screen's own (see palette.h);
// a terminal that shows more colours than it is described with (it announces direct colour, or
// it is xterm described as plain "xterm") is driven through the 256-colour description of the
// same terminal, when the terminal database has one. Bright colours are drawn bold only where
// there are no more than eight colours.
class TerminalBackend : public RealTimeBackend {
public:
    // Takes over the terminal on `input_fd` and `output_fd` (one terminal, both ends), of type
    // `terminal_type` or else $TERM. Throws TerminalUnavailable.
    explicit TerminalBackend(int input_fd = STDIN_FILENO, int output_fd = STDOUT_FILENO,
                             const char* terminal_type = nullptr, ColourWish colours = {});
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const Screen& screen) override;
    void collect_keys(KeyQueue& keys) override;

    // Gives the terminal back exactly as it was found; the destructor does it too.
    void restore();

protected:
    // The local time, less the time the game was held for room.
    LocalTime local_time() override;
    void sleep(double seconds, bool until_key) override;

private:
    // Each step of taking the terminal notes its own undo with on_restore as soon as it has been
    // done; restore() runs them newest first, at the end or when a later step fails.
    void take_terminal(const char* name, ColourWish colours);
    void on_restore(std::function<void()> undo);
    void use_players_locale();
    void start_curses(const char* name, ColourWish colours);
    // Curses' modes taken off the terminal and its settings put back as they were found: the
    // undo of starting curses, and what a stop (Ctrl-Z) does until the game is continued.
    void hand_back_terminal();
    void set_up_colours(bool theme_colours);
    void draw_cell(int index, const Cell& cell);
    void place_cursor(const Screen& screen, bool& changed);
    bool has_room() const;
    // Holds the game while the terminal is too small, showing why.
    void wait_for_room();
    void show_size_message();
    // Acts on the signals that came in; throws GameInterrupted for the stopping ones.
    void handle_signals();
    void suspend();
    // Draws the whole screen afresh once a signal has spoiled it (a resize, a continue).
    void redraw_if_spoiled();
    void update_size();
    // Reads what has been typed, without waiting; throws GameInterrupted(0) at the end of input.
    void read_input(KeyQueue& keys);
    // Sleeps until input, a signal or `seconds` have passed (forever when negative).

    int input_fd_;
    int output_fd_;
    termios original_{};
    TerminalSignals signals_;
    std::vector<std::function<void()>> undo_;  // of each set-up step, oldest first
    FILE* input_file_ = nullptr;
    FILE* output_file_ = nullptr;
    ::screen* curses_ = nullptr;
    bool asked_to_grow_ = false;      // a too small terminal is asked once to make room
    HeldAt held_at_ = HeldAt::start;  // until the first screen has been drawn
    long long held_nanoseconds_ = 0;  // how long the game has been held for room, in all

    bool utf8_ = false;
    // The curses colour pair and the boldness of each of the game's sixteen colours.
    std::array<short, 16> pair_of_{};
    std::array<bool, 16> bold_of_{};
    std::array<wchar_t, 256> glyphs_{};
    int rows_ = 0;
    int columns_ = 0;

    const Screen* model_ = nullptr;
    ShownCells shown_;
    bool redraw_all_ = true;
    int top_row_ = 1;              // the row of the model shown on the terminal's top row
    int cursor_visible_ = -1;      // as last set in curses; -1 before it is known
    int cursor_cell_ = NO_CURSOR;  // where curses' cursor was last placed

    TerminalInput input_;
};

}  // namespace turfdash
