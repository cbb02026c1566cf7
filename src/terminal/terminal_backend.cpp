#include "terminal/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "terminal/room_message.h"
#include "terminal/rows_in_view.h"

namespace turfdash {
namespace {

int require_terminal(int input_fd, int output_fd) {
    if (!isatty(input_fd) || !isatty(output_fd))
        throw TerminalUnavailable(
            "needs an interactive terminal; --plain plays it as lines of text");
    return input_fd;
}

long long nanoseconds_of(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

bool has_capability(const char* name) {
    const char* text = tigetstr(const_cast<char*>(name));
    return text != nullptr && text != reinterpret_cast<char*>(-1);
}

// A terminal that cannot place the cursor (such as "dumb") cannot show the game.
bool can_place_cursor() { return has_capability("cup"); }

// Whether the terminal shows more colours than its description says: one that announces direct
// colour, or xterm itself (which draws 256) announced by the plain "xterm" description.
bool shows_more_colours(const char* name, ColourWish colours) {
    return colours.direct_colour || (colours.xterm_itself && std::strcmp(name, "xterm") == 0);
}

// The terminal type to drive: the one named, or its 256-colour description when the terminal
// shows more colours than its own description has and the database has that one. Driven
// through it, a terminal keeping the theme's colours gets all sixteen, none drawn bold.
std::string type_to_drive(const char* name, ColourWish colours, int output_fd) {
    if (name == nullptr) return {};
    if (!shows_more_colours(name, colours)) return name;
    const std::string richer = type_with_256_colours(name);
    if (richer.empty() || colours_of_terminal_type(name, output_fd) >= 256) return name;
    return colours_of_terminal_type(richer.c_str(), output_fd) >= 256 ? richer : name;
}

TerminalUnavailable cannot_drive(const char* name) {
    if (name == nullptr || *name == '\0')
        return TerminalUnavailable("cannot tell what terminal this is: TERM is not set");
    return TerminalUnavailable(std::string("cannot drive a terminal of type '") + name + "'");
}

// What leaves the terminal as the shell had it, for a crash that gives no time for curses.
std::string reset_sequence() {
    std::string reset;
    for (const char* capability : {"sgr0", "rmkx", "rmcup", "cnorm"}) {
        if (has_capability(capability)) reset += tigetstr(const_cast<char*>(capability));
    }
    return reset;
}

}  // namespace

int colours_of_terminal_type(const char* name, int output_fd) {
    TERMINAL* before = cur_term;
    int error = 0;
    int colours = -1;
    if (setupterm(name, output_fd, &error) == OK) {
        colours = tigetnum(const_cast<char*>("colors"));
        del_curterm(set_curterm(before));
    } else {
        set_curterm(before);
    }
    return colours;
}

TerminalBackend::TerminalBackend(int input_fd, int output_fd, const char* terminal_type,
                                 ColourWish colours)
    : input_fd_(require_terminal(input_fd, output_fd)), output_fd_(output_fd) {
    try {
        take_terminal(terminal_type != nullptr ? terminal_type : std::getenv("TERM"), colours);
    } catch (...) {
        restore();
        throw;
    }
}

TerminalBackend::~TerminalBackend() { restore(); }

void TerminalBackend::take_terminal(const char* name, ColourWish colours) {
    tcgetattr(input_fd_, &original_);
    use_players_locale();
    start_curses(name, colours);
    set_term(curses_);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    // Keys are read here, not by curses, so curses must not cut a refresh short for them.
    typeahead(-1);
    set_escdelay(ESCAPE_DELAY_MS);
    set_up_colours(colours.theme_colours);
    getmaxyx(stdscr, rows_, columns_);
    TerminalSignals::arm_crash_restore(input_fd_, original_, output_fd_, reset_sequence());
    on_restore(TerminalSignals::disarm_crash_restore);
}

void TerminalBackend::on_restore(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

void TerminalBackend::restore() {
    // Newest first, so that each step is undone while what it was built on still stands.
    while (!undo_.empty()) {
        const std::function<void()> undo = std::move(undo_.back());
        undo_.pop_back();
        undo();
    }
}

void TerminalBackend::use_players_locale() {
    // Wide characters need the user's locale; numbers are always written and read the C way.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    on_restore([before] { std::setlocale(LC_ALL, before.c_str()); });
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    input_ = TerminalInput(input_fd_, utf8_);
    for (int byte = 0; byte < 256; ++byte) {
        const auto decoded = decode_utf8(cp437_glyph(static_cast<std::uint8_t>(byte)));
        glyphs_[byte] = static_cast<wchar_t>(decoded.code_point.value_or(U' '));
    }
}

void TerminalBackend::start_curses(const char* name, ColourWish colours) {
    const std::string driven = type_to_drive(name, colours, output_fd_);
    input_file_ = fdopen(dup(input_fd_), "r");
    output_file_ = fdopen(dup(output_fd_), "w");
    on_restore([this] {
        if (input_file_ != nullptr) std::fclose(input_file_);
        if (output_file_ != nullptr) std::fclose(output_file_);
    });
    if (input_file_ != nullptr && output_file_ != nullptr)
        curses_ = newterm(name != nullptr ? driven.c_str() : nullptr, output_file_, input_file_);
    if (curses_ == nullptr) throw cannot_drive(name);
    on_restore([this] { delscreen(curses_); });
    on_restore([this] { hand_back_terminal(); });
    if (!can_place_cursor()) throw cannot_drive(name);
}

void TerminalBackend::hand_back_terminal() {
    endwin();
    tcsetattr(input_fd_, TCSADRAIN, &original_);
}

void TerminalBackend::set_up_colours(bool theme_colours) {
    const bool has_colours = has_colors();
    if (has_colours) start_color();
    const Palette palette = choose_palette(
        {has_colours, has_colours ? COLORS : 0, has_colours ? COLOR_PAIRS : 0}, theme_colours);
    const int background = background_for(palette);
    for (int colour = 0; colour < 16; ++colour) {
        const Ink ink = ink_for(palette, colour);
        bold_of_[colour] = ink.bold;
        // Eight colours: the bright ones share the pairs of the dark ones.
        const int pair = palette == Palette::bold_only ? 0
                         : palette == Palette::eight   ? (colour & 7) + 1
                                                       : colour + 1;
        pair_of_[colour] = static_cast<short>(pair);
        if (pair > 0) init_extended_pair(pair, ink.colour, background);
    }
    // Whatever curses clears is black, as the game's screen is.
    if (has_colours) bkgdset(' ' | COLOR_PAIR(pair_of_[LIGHT_GREY]));
}

void TerminalBackend::draw_cell(int index, const Cell& cell) {
    const int row = index / SCREEN_COLUMNS - (top_row_ - 1);
    const int column = index % SCREEN_COLUMNS;
    if (row < 0 || row >= rows_) return;
    const int colour = cell.colour & 15;
    const attr_t attributes = bold_of_[colour] ? A_BOLD : A_NORMAL;
    const short pair = pair_of_[colour];
    if (utf8_) {
        const wchar_t text[2] = {glyphs_[cell.glyph], L'\0'};
        cchar_t character;
        setcchar(&character, text, attributes, pair, nullptr);
        mvwadd_wch(stdscr, row, column, &character);
    } else {
        const auto ascii = static_cast<unsigned char>(cp437_ascii(cell.glyph));
        mvwaddch(stdscr, row, column, ascii | attributes | COLOR_PAIR(pair));
    }
}

bool TerminalBackend::has_room() const {
    return rows_ >= FEWEST_ROWS && columns_ >= SCREEN_COLUMNS;
}

LocalTime TerminalBackend::local_time() {
    const long long now = nanoseconds_of(CLOCK_REALTIME) - held_nanoseconds_;
    return local_time_at(static_cast<std::time_t>(now / 1'000'000'000LL),
                         static_cast<long>(now % 1'000'000'000LL));
}

void TerminalBackend::present(const Screen& screen) {
    model_ = &screen;
    if (!has_room()) wait_for_room();
    // A terminal one row short follows the bottom row as it fills and empties: every row moves.
    if (const int top = top_row_in_view(screen, rows_); top != top_row_) {
        top_row_ = top;
        shown_.forget();
    }
    bool changed = redraw_all_;
    if (redraw_all_) {
        werase(stdscr);
        clearok(curscr, TRUE);
        cursor_visible_ = -1;
        shown_.forget();
    }
    shown_.show(screen, [this, &changed](int index, const Cell& cell) {
        draw_cell(index, cell);
        changed = true;
    });
    redraw_all_ = false;
    held_at_ = HeldAt::play;
    place_cursor(screen, changed);
    if (changed) wrefresh(stdscr);
}

void TerminalBackend::place_cursor(const Screen& screen, bool& changed) {
    int cell = cursor_cell(screen);
    // Counted from the terminal's top left; a cursor on a row out of view is not shown.
    if (cell != NO_CURSOR) cell -= (top_row_ - 1) * SCREEN_COLUMNS;
    if (cell < 0 || cell >= rows_ * SCREEN_COLUMNS) cell = NO_CURSOR;
    const int visible = cell != NO_CURSOR ? 1 : 0;
    if (visible != cursor_visible_) {
        curs_set(visible);
        cursor_visible_ = visible;
        changed = true;
    }
    if (!visible) return;
    if (changed || cell != cursor_cell_) {
        wmove(stdscr, cell / SCREEN_COLUMNS, cell % SCREEN_COLUMNS);
        cursor_cell_ = cell;
        changed = true;
    }
}

void TerminalBackend::wait_for_room() {
    if (!asked_to_grow_) {
        // Once only: a player who then makes it smaller again means it.
        asked_to_grow_ = true;
        std::fflush(output_file_);
        const std::string request = grow_request(columns_, rows_);
        if (write(output_fd_, request.data(), request.size()) < 0) {
            // A terminal that cannot be written to shows nothing anyway; the message is tried next.
        }
    }
    // The game is held, its clock too: a pause cut by the wait is as long as it was meant to be.
    const long long held_from = nanoseconds_of(CLOCK_MONOTONIC);
    while (!has_room()) {
        show_size_message();
        sleep_for_events(input_fd_, signals_.wake_fd(), -1);
        handle_signals();
        KeyQueue typed_blind;  // keys typed at the message are not the game's
        read_input(typed_blind);
    }
    held_nanoseconds_ += nanoseconds_of(CLOCK_MONOTONIC) - held_from;
    redraw_all_ = true;
}

void TerminalBackend::show_size_message() {
    werase(stdscr);
    const std::vector<std::string> message = room_message(columns_, rows_, held_at_);
    for (int row = 0; row < rows_ && row < static_cast<int>(message.size()); ++row)
        mvwaddnstr(stdscr, row, 0, message[row].c_str(), columns_);
    curs_set(0);
    cursor_visible_ = 0;
    wrefresh(stdscr);
}

void TerminalBackend::handle_signals() {
    signals_.drain_wakes();
    if (const int stop = signals_.stop_signal()) throw GameInterrupted(stop);
    if (signals_.take_suspend()) suspend();
    if (signals_.take_continue()) {
        // Whoever stopped us may have left the terminal in another mode.
        reset_prog_mode();
        redraw_all_ = true;
    }
    if (signals_.take_resize()) update_size();
}

void TerminalBackend::suspend() {
    hand_back_terminal();
    signals_.stop_process();
    // Continued: curses takes the terminal back at the next refresh, drawing it all afresh.
    reset_prog_mode();
    update_size();
}

void TerminalBackend::update_size() {
    winsize size{};
    if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    getmaxyx(stdscr, rows_, columns_);
    redraw_all_ = true;
}

void TerminalBackend::read_input(KeyQueue& keys) {
    if (input_.read_waiting(keys)) return;
    // The terminal has gone. A hangup usually brings its signal too: prefer that.
    if (const int stop = signals_.stop_signal()) throw GameInterrupted(stop);
    throw GameInterrupted(0);
}

void TerminalBackend::collect_keys(KeyQueue& keys) {
    handle_signals();
    redraw_if_spoiled();
    read_input(keys);
}

void TerminalBackend::redraw_if_spoiled() {
    if (redraw_all_ && model_ != nullptr) present(*model_);
}

void TerminalBackend::sleep(double seconds, bool /*until_key: input always wakes the poll*/) {
    // An unfinished escape sequence becomes keys when its time is up.
    sleep_for_events(input_fd_, signals_.wake_fd(), input_.wait_limit(seconds));
}

}  // namespace turfdash
