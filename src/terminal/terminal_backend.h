#pragma once

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"
#include "terminal/palette.h"
#include "terminal/terminal_signals.h"

struct screen;  // curses' own, kept out of the rest of the game

namespace turfdash {

// What the player and the terminal's surroundings say about colours.
struct ColourWish {
    bool theme_colours = false;  // keep the terminal's own colours rather than the VGA ones
    bool direct_colour = false;  // the terminal announces direct colour (COLORTERM)
    bool xterm_itself = false;   // the terminal is xterm (XTERM_VERSION), whatever TERM says
};

// The program cannot run here: no terminal, or one that curses cannot drive.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The colours the terminal database gives terminal type `name` (-1 when it has no entry for it),
// read aside without disturbing curses.
int colours_of_terminal_type(const char* name, int output_fd = STDOUT_FILENO);

// The game's screen, keyboard and clock on the terminal the program was started in, drawn
// through ncursesw. The screen model is copied cell by cell into curses, which sends the
// terminal only what changed. The clock is the local time of day; waits sleep in poll() until
// the tick they wait for, a key, or a signal, and never spin.
//
// While the terminal is smaller than 80x25 the game is held with a message asking for more room
// (and the first time, the terminal itself is asked to grow); once there is room again the whole
// screen is drawn afresh from the model.
//
// Where the terminal has 256 colours the game's sixteen are the VGA screen's own (see palette.h);
// a terminal that shows more colours than it is described with (it announces direct colour, or
// it is xterm described as plain "xterm") is driven through the 256-colour description of the
// same terminal, when the terminal database has one. Bright colours are drawn bold only where
// there are no more than eight colours.
class TerminalBackend : public Backend {
public:
    // Takes over the terminal on `input_fd` and `output_fd` (one terminal, both ends), of type
    // `terminal_type` or else $TERM. Throws TerminalUnavailable.
    explicit TerminalBackend(int input_fd = STDIN_FILENO, int output_fd = STDOUT_FILENO,
                             const char* terminal_type = nullptr, ColourWish colours = {});
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const Screen& screen) override;
    long tick_of_day() override;
    CalendarDate today() override;
    void collect_keys(KeyQueue& keys) override;
    void wait(WaitFor what, KeyQueue& keys) override;

    // Gives the terminal back exactly as it was found; the destructor does it too.
    void restore();

private:
    void set_up_colours(bool theme_colours);
    void draw_cell(int row, int column, const Cell& cell);
    void place_cursor(const Screen& screen, bool& changed);
    bool has_room() const;
    // Holds the game while the terminal is too small, showing why.
    void wait_for_room();
    void show_size_message();
    // Acts on the signals that came in; throws GameInterrupted for the stopping ones.
    void handle_signals();
    void suspend();
    void update_size();
    // Reads what has been typed, without waiting; throws GameInterrupted(0) at the end of input.
    void read_input(KeyQueue& keys);
    // Sleeps until input, a signal or `seconds` have passed (forever when negative).
    void sleep_for_events(double seconds);

    int input_fd_;
    int output_fd_;
    termios original_{};
    std::string saved_locale_;
    TerminalSignals signals_;
    FILE* input_file_ = nullptr;
    FILE* output_file_ = nullptr;
    ::screen* curses_ = nullptr;
    bool restored_ = false;
    bool asked_to_grow_ = false;  // a too small terminal is asked once to make room

    bool utf8_ = false;
    // The curses colour pair and the boldness of each of the game's sixteen colours.
    std::array<short, 16> pair_of_{};
    std::array<bool, 16> bold_of_{};
    std::array<wchar_t, 256> glyphs_{};
    int rows_ = 0;
    int columns_ = 0;

    const Screen* model_ = nullptr;
    std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> shown_{};
    bool redraw_all_ = true;
    int cursor_visible_ = -1;  // as last set in curses; -1 before it is known
    int cursor_row_ = 0;
    int cursor_column_ = 0;

    KeyDecoder decoder_;
    double escape_due_ = 0;  // monotonic seconds at which an unfinished sequence times out
    long last_tick_ = -1;    // the tick the game last saw
};

}  // namespace turfdash
