#include "terminal/plain_backend.h"

#include <langinfo.h>
#include <poll.h>

#include <cerrno>
#include <clocale>
#include <cstring>

namespace turfdash {
PlainBackend::PlainBackend(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
    // The player's locale says whether the output can be UTF-8; numbers stay the C way.
    locale_before_ = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    text_ = PlainText(utf8_);
    input_ = TerminalInput(input_fd_, utf8_);
    from_terminal_ = isatty(input_fd_) != 0;
    if (from_terminal_) take_keyboard();
}

PlainBackend::~PlainBackend() {
    restore();
    std::setlocale(LC_ALL, locale_before_.c_str());
}

void PlainBackend::take_keyboard() {
    if (tcgetattr(input_fd_, &original_) != 0) return;
    keys_mode_ = original_;
    // A key at a time, echoed by the game; Ctrl-C and Ctrl-Z still send their signals.
    keys_mode_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys_mode_.c_cc[VMIN] = 1;
    keys_mode_.c_cc[VTIME] = 0;
    if (tcsetattr(input_fd_, TCSADRAIN, &keys_mode_) != 0) return;
    keyboard_taken_ = true;
    TerminalSignals::arm_crash_restore(input_fd_, original_, output_fd_, "");
}

void PlainBackend::restore() {
    if (!keyboard_taken_) return;
    TerminalSignals::disarm_crash_restore();
    tcsetattr(input_fd_, TCSADRAIN, &original_);
    keyboard_taken_ = false;
}

void PlainBackend::write_out(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = write(output_fd_, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;  // nobody is reading any more; the input's end will stop the game
        done += static_cast<std::size_t>(count);
    }
}

void PlainBackend::say_new_lines(bool waiting_for_key) {
    if (screen_ == nullptr) return;
    write_out(text_.heard(transcript_.take(*screen_, waiting_for_key)));
}

void PlainBackend::wait(WaitFor what, KeyQueue& keys) {
    say_new_lines(waits_for_key(what));
    waiting_for_key_ = waits_for_key(what);
    try {
        RealTimeBackend::wait(what, keys);
    } catch (...) {
        waiting_for_key_ = false;
        throw;
    }
    waiting_for_key_ = false;
}

void PlainBackend::tell(std::string_view words) {
    // What the screen said before the words comes before them.
    say_new_lines(false);
    write_out(text_.told(words));
}

void PlainBackend::clearing(const Screen& screen) {
    screen_ = &screen;
    say_new_lines(true);
}

void PlainBackend::finish() {
    say_new_lines(true);
    write_out(text_.end());
}

void PlainBackend::handle_signals() {
    signals_.drain_wakes();
    if (const int stop = signals_.stop_signal()) throw GameInterrupted(stop);
    if (signals_.take_suspend()) {
        const bool had_keyboard = keyboard_taken_;
        restore();
        signals_.stop_process();
        if (had_keyboard) take_keyboard();
    }
    // Whoever stopped the game may have put the terminal back to lines with echo.
    if (signals_.take_continue() && keyboard_taken_) tcsetattr(input_fd_, TCSADRAIN, &keys_mode_);
    signals_.take_resize();  // lines of text fit any size
}

void PlainBackend::read_input(KeyQueue& keys) {
    if (!input_.read_waiting(keys)) input_closed();
}

void PlainBackend::input_closed() {
    // The terminal has gone. A hangup usually brings its signal too: prefer that.
    if (const int stop = signals_.stop_signal()) throw GameInterrupted(stop);
    throw GameInterrupted(0);
}

void PlainBackend::read_next_key(KeyQueue& keys) {
    while (keys.empty() && !input_ended_) {
        pollfd input{input_fd_, POLLIN, 0};
        if (poll(&input, 1, 0) <= 0 || (input.revents & (POLLIN | POLLHUP)) == 0) {
            // A pipe has no time between its bytes: what came together is all of a sequence.
            if (input_.decoder().waiting()) input_.decoder().time_out(keys);
            break;
        }
        char byte = 0;
        const ssize_t count = read(input_fd_, &byte, 1);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
        if (count <= 0) {
            input_ended_ = true;
            if (input_.decoder().waiting()) input_.decoder().time_out(keys);
            break;
        }
        input_.decoder().feed(std::string_view(&byte, 1), keys);
    }
}

void PlainBackend::collect_keys(KeyQueue& keys) {
    handle_signals();
    if (from_terminal_) {
        read_input(keys);
        return;
    }
    // Taken only when the game asks for one, after it has said what it asks.
    if (waiting_for_key_) read_next_key(keys);
    if (input_ended_ && keys.empty() && waiting_for_key_) input_closed();
}

void PlainBackend::sleep(double seconds, bool /*until_key: input always wakes the poll*/) {
    // A pipe at its end would wake the poll at once, for ever.
    sleep_for_events(input_ended_ ? -1 : input_fd_, signals_.wake_fd(), input_.wait_limit(seconds));
}

}  // namespace turfdash
