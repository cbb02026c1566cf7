/*
 * Turns signals into flags and a byte in a pipe, so that the real work happens outside the
 * handlers. The constructor opens the pipe and installs the handlers; the game then sleeps on
 * wake_fd, drains it and takes the flags. Crash signals go another way: their handler restores the
 * terminal from data stored by arm_crash_restore and raises the signal again. Handlers can't reach
 * an object, so the state is global and one instance may exist at a time.
 */
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace turfdash {
namespace {

constexpr std::array STOP_SIGNALS = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr std::array OTHER_SIGNALS = {SIGTSTP, SIGWINCH, SIGCONT};
constexpr std::array IGNORED_SIGNALS = {SIGXFSZ};
// 3 + 6 + 3 + 1 = 13 slots, enough because each signal is installed at most once per constructor
// run.
constexpr std::size_t SIGNAL_COUNT =
    STOP_SIGNALS.size() + CRASH_SIGNALS.size() + OTHER_SIGNALS.size() + IGNORED_SIGNALS.size();

std::atomic<int> stop_requested{0};
std::atomic<bool> resize_requested{false};
std::atomic<bool> suspend_requested{false};
std::atomic<bool> continue_seen{false};
int wake_write_fd = -1;
int wake_read_fd = -1;

// The crash restore's data, set before it is armed, so the handler only reads it.
std::atomic<bool> crash_restore_armed{false};
int crash_terminal_fd = -1;
int crash_output_fd = -1;
termios crash_settings{};
char crash_reset[256];
std::size_t crash_reset_length = 0;

void wake() {
    // The handler may interrupt code about to read errno, so write must not change it.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wake_write_fd, &byte, 1);
    errno = saved;
}

void on_signal(int signal) {
    switch (signal) {
        case SIGWINCH:
            resize_requested = true;
            break;
        case SIGTSTP:
            suspend_requested = true;
            break;
        case SIGCONT:
            continue_seen = true;
            break;
        default: {
            int none = 0;
            // Only the first stop signal is kept: SIGTERM after SIGINT finds a value other than 0
            // and leaves SIGINT in place.
            stop_requested.compare_exchange_strong(none, signal);
            break;
        }
    }
    // The flag is set before the byte is written, so whoever the byte wakes finds the flag.
    wake();
}

void on_crash(int signal) {
    // The exchange lets one crash signal do the restore; a second one striking meanwhile goes
    // straight to its default action.
    if (crash_restore_armed.exchange(false)) {
        tcsetattr(crash_terminal_fd, TCSANOW, &crash_settings);
        [[maybe_unused]] const auto written =
            write(crash_output_fd, crash_reset, crash_reset_length);
    }
    // Blocked while this handler runs, the signal strikes again with its default action as soon
    // as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct SavedAction {
    int signal = 0;
    struct sigaction action {};
};
std::array<SavedAction, SIGNAL_COUNT> saved_actions;
std::size_t saved_count = 0;
bool installed = false;

void install(int signal, void (*handler)(int), bool keep_if_ignored) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    // A signal ignored when the game started (as under nohup) stays ignored.
    if (keep_if_ignored && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
    // Only replaced actions are saved, so a signal left ignored above is not touched by the
    // destructor either.
    saved_actions[saved_count++] = {signal, old};
}

void unblock(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

TerminalSignals::TerminalSignals() {
    if (installed) throw std::logic_error("the terminal's signals are already taken");
    int fds[2];
    // Non-blocking, so a handler never hangs on a full pipe; the bytes already in it still wake
    // the reader. It also lets drain_wakes stop when the pipe is empty.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error(std::strerror(errno));
    wake_read_fd = fds[0];
    wake_write_fd = fds[1];
    stop_requested = 0;
    resize_requested = suspend_requested = continue_seen = false;
    saved_count = 0;
    // Handlers go in after the pipe is open and the flags are cleared, so an early signal is
    // neither lost nor written to a missing descriptor.
    for (int signal : STOP_SIGNALS) install(signal, on_signal, true);
    install(SIGTSTP, on_signal, true);
    install(SIGWINCH, on_signal, false);
    install(SIGCONT, on_signal, false);
    for (int signal : CRASH_SIGNALS) install(signal, on_crash, signal == SIGQUIT);
    for (int signal : IGNORED_SIGNALS) install(signal, SIG_IGN, false);
    installed = true;
}

TerminalSignals::~TerminalSignals() {
    // The old actions return before the pipe closes, so no later signal makes wake write to a
    // closed descriptor.
    for (std::size_t i = saved_count; i-- > 0;)
        sigaction(saved_actions[i].signal, &saved_actions[i].action, nullptr);
    saved_count = 0;
    close(wake_read_fd);
    close(wake_write_fd);
    wake_read_fd = wake_write_fd = -1;
    installed = false;
}

int TerminalSignals::wake_fd() const { return wake_read_fd; }

void TerminalSignals::drain_wakes() {
    char bytes[64];
    while (read(wake_read_fd, bytes, sizeof bytes) > 0) {
    }
}

int TerminalSignals::stop_signal() const { return stop_requested; }
bool TerminalSignals::take_resize() { return resize_requested.exchange(false); }
bool TerminalSignals::take_suspend() { return suspend_requested.exchange(false); }
bool TerminalSignals::take_continue() { return continue_seen.exchange(false); }

void TerminalSignals::stop_process() {
    struct sigaction ours {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    // A blocked SIGTSTP would only stay pending, and raise would return without stopping. Our
    // handler is put back once the program continues.
    unblock(SIGTSTP);
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void TerminalSignals::arm_crash_restore(int terminal_fd, const termios& settings, int output_fd,
                                        std::string_view reset) {
    // Disarmed while the data changes, so a crash halfway through restores nothing rather than a
    // mix of old and new.
    crash_restore_armed = false;
    crash_terminal_fd = terminal_fd;
    crash_output_fd = output_fd;
    crash_settings = settings;
    // The bytes are copied into a fixed buffer, at most 256 of them, so the handler doesn't depend
    // on the caller's memory.
    crash_reset_length = std::min(reset.size(), sizeof crash_reset);
    std::memcpy(crash_reset, reset.data(), crash_reset_length);
    crash_restore_armed = true;
}

void TerminalSignals::disarm_crash_restore() { crash_restore_armed = false; }

void die_of_signal(int signal) {
    std::signal(signal, SIG_DFL);
    unblock(signal);
    std::raise(signal);
    // Reached only if raise returns; the status follows the shell's custom, 143 for SIGTERM (15).
    _exit(128 + signal);
}

}  // namespace turfdash
