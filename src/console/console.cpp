#include "console/console.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "console/colours.h"
#include "console/number_format.h"

namespace turfdash {

void Console::reset_screen() {
    backend_.clearing(screen_);
    screen_.set_colour(LIGHT_GREY);
    screen_.clear();
    screen_.cursor_shown = false;
}

void Console::print_spaces(int count) {
    if (count > 0) screen_.print(std::string(count, ' '));
}

void Console::print_number(double value) { screen_.print(number_text(value) + " "); }

void Console::print_using(std::string_view picture, double value) {
    screen_.print(format_using(picture, value));
}

std::string Console::read_line(std::string_view prompt, bool question) {
    screen_.print(prompt);
    if (question) screen_.print("? ");
    // Keys typed before the prompt was shown are type-ahead, held to the buffer's size; from here
    // on every key goes into the line as it comes.
    backend_.collect_keys(keys_);
    drop_keys_beyond_type_ahead();
    std::string typed;
    screen_.cursor_shown = true;
    while (!type_into_line(typed)) wait_for_keys();
    screen_.cursor_shown = false;
    screen_.end_line();
    drop_keys_beyond_type_ahead();
    return text_answer(typed);
}

// Takes the waiting keys into the line, echoing them, up to and with an Enter: true at the Enter.
bool Console::type_into_line(std::string& typed) {
    for (; !keys_.empty(); keys_.pop_front()) {
        const std::string& key = keys_.front();
        if (key == "\r") {
            keys_.pop_front();
            return true;
        }
        if (key == "\b") {
            if (!typed.empty()) {
                typed.pop_back();
                screen_.rub_out();
            }
        } else if (key == "\x1b") {
            for (; !typed.empty(); typed.pop_back()) screen_.rub_out();
        } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 &&
                   key[0] != 0x7F) {
            if (typed.size() < LINE_INPUT_LIMIT) {
                typed += key;
                screen_.put(static_cast<std::uint8_t>(key[0]));
            }
        }
    }
    return false;
}

double Console::read_number(std::string_view prompt, bool question) {
    return number_answer(read_line(prompt, question));
}

std::string Console::poll_key() {
    backend_.present(screen_);
    backend_.collect_keys(keys_);
    drop_keys_beyond_type_ahead();
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

float Console::clock_seconds() {
    return static_cast<float>(static_cast<double>(backend_.tick_of_day()) / TICKS_PER_SECOND);
}

std::string Console::date_text() {
    const CalendarDate date = backend_.today();
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return text;
}

void Console::wait_next_tick() {
    backend_.present(screen_);
    backend_.wait(WaitFor::next_tick, keys_);
    drop_keys_beyond_type_ahead();
}

void Console::wait_for_key() {
    wait_for_keys();
    drop_keys_beyond_type_ahead();
}

// As wait_for_key, but every key that came is kept.
void Console::wait_for_keys() {
    backend_.present(screen_);
    // Notes waiting their turn keep time on the clock: they need its ticks.
    backend_.wait(sound_.queued() > 0 ? WaitFor::key_or_tick : WaitFor::key, keys_);
}

// The keys that came while the buffer was full are the newest, so they are the ones dropped.
void Console::drop_keys_beyond_type_ahead() {
    if (keys_.size() > TYPE_AHEAD_LIMIT) keys_.resize(TYPE_AHEAD_LIMIT);
}

std::string text_answer(std::string_view typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    typed.remove_prefix(first);
    return std::string(typed.substr(0, typed.find(',')));
}

double number_answer(std::string_view typed) {
    std::string_view text = typed;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    const std::size_t digits_start = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
    const std::string number(text.substr(0, end));
    if (end == digits_start || number == "." || number == "-." || number == "+.") return 0;
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace turfdash
