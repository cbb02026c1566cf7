/*
 * Polls the terminal without blocking, feeds its bytes to the key decoder and works out how long a
 * caller may sleep. When read_waiting leaves a sequence unfinished it sets a deadline, and
 * wait_limit cuts the next sleep to that deadline. Once it has passed, the next read_waiting has
 * the decoder time the sequence out.
 */
#include "terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <string_view>

namespace turfdash {
namespace {

double monotonic_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

bool has_hangup(short events) { return (events & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace

bool TerminalInput::read_waiting(KeyQueue& keys) {
    // A bounded number of reads: a flood of input must not keep the game from its screen.
    for (int reads = 0; reads < 64; ++reads) {
        pollfd input{input_fd_, POLLIN, 0};
        if (poll(&input, 1, 0) <= 0) break;
        if ((input.revents & POLLIN) == 0 && !has_hangup(input.revents)) break;
        char bytes[256];
        // Input still pending at a hangup is read first. A hangup with nothing to read counts as
        // zero bytes, which reports the input closed.
        const ssize_t count = (input.revents & POLLIN) ? read(input_fd_, bytes, sizeof bytes) : 0;
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
        if (count <= 0) return false;
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), keys);
        if (decoder_.waiting()) escape_due_ = monotonic_seconds() + ESCAPE_DELAY_MS / 1000.0;
    }
    if (decoder_.waiting() && monotonic_seconds() >= escape_due_) decoder_.time_out(keys);
    return true;
}

double TerminalInput::wait_limit(double seconds) const {
    if (!decoder_.waiting()) return seconds;
    const double escape_left = std::max(escape_due_ - monotonic_seconds(), 0.0);
    // A negative limit would win the min, so it is handled apart: -1 with 0.02 left gives 0.02.
    return seconds < 0 ? escape_left : std::min(seconds, escape_left);
}

void sleep_for_events(int input_fd, int wake_fd, double seconds) {
    pollfd fds[2] = {{input_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    timespec timeout{};
    if (seconds >= 0) {
        // Rounded up to the microsecond, so a wake never comes just before its moment.
        const double micros = std::ceil(seconds * 1e6);
        timeout.tv_sec = static_cast<time_t>(micros / 1e6);
        // 1.5 seconds is 1500000 microseconds: tv_sec 1, then 500000 left over, times 1000 for
        // nanoseconds.
        timeout.tv_nsec = static_cast<long>(micros - timeout.tv_sec * 1e6) * 1000;
    }
    ppoll(fds, 2, seconds >= 0 ? &timeout : nullptr, nullptr);
}

}  // namespace turfdash
