#pragma once

#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/game_clock.h"
#include "console/screen.h"
#include "console/sound_output.h"
#include "console/sound_service.h"

namespace turfdash {

inline constexpr std::size_t LINE_INPUT_LIMIT = 255;
// The type-ahead buffer holds this many keys, as a PC keyboard's does; keys typed into a full
// buffer are dropped, so held keys or a long paste never pile up ahead of the game. Line input
// takes keys as they come, so a line pasted at a prompt is not cut to the buffer's size.
inline constexpr std::size_t TYPE_AHEAD_LIMIT = 15;

// The console services the game is written against: a colour text screen with the game's
// printing rules, line input with echo, a key poll over a type-ahead buffer, the tick clock and
// the tone generator. Text is code page 437 throughout ("\x9C" is the pound sign).
class Console : public GameClock {
public:
    // The notes go to `sound`, which must outlive the console; by default they are not heard.
    explicit Console(Backend& backend, SoundOutput& sound = silent_sound())
        : backend_(backend), sound_(*this, sound) {}

    void reset_screen();
    void clear_screen() {
        backend_.clearing(screen_);
        screen_.clear();
    }
    void move_cursor(int row, int column) { screen_.move_cursor(row, column); }
    void set_colour(int colour) { screen_.set_colour(colour); }
    void print_text(std::string_view text) { screen_.print(text); }
    void print_spaces(int count);
    void end_line() { screen_.end_line(); }
    // A whole line of commentary: the text, then the end of the line.
    void print_line(std::string_view text) {
        print_text(text);
        end_line();
    }
    void print_number(double value);
    void print_using(std::string_view picture, double value);
    // Words for a listener that the screen shows only as a picture; they leave the screen alone.
    void tell(std::string_view words) { backend_.tell(words); }

    // Prints the prompt (and "? " when `question` is set), echoes keys until Enter and ends the
    // line. The answer runs from its first non-blank character to the first comma. The keys that
    // come after the Enter wait in the type-ahead buffer.
    std::string read_line(std::string_view prompt, bool question = true);
    // The number the answer begins with, else 0.
    double read_number(std::string_view prompt, bool question = true);

    // "" when no key is waiting, else the next key from the type-ahead buffer.
    std::string poll_key();
    long tick_of_day() override { return backend_.tick_of_day(); }
    // Seconds since midnight, in whole clock ticks.
    float clock_seconds();
    // "MM-DD-YYYY".
    std::string date_text();

    // A tone of at least 37 Hz for a number of clock ticks; returns at once.
    void play_tone(double frequency, int ticks) { sound_.play_tone(frequency, ticks); }
    // Plays a music string; see parse_music for its commands and SoundService for the queue.
    void play_music(std::string_view music) { sound_.play_music(music); }

    // Blocking waits for the pauses and key waits: they never spin.
    void wait_next_tick() override;
    // Until a key comes; while notes wait their turn in the sound queue, until the next tick at
    // the latest, so the caller polls again.
    void wait_for_key();

    const Screen& screen() const { return screen_; }
    Backend& backend() { return backend_; }
    SoundService& sound() { return sound_; }

private:
    bool type_into_line(std::string& typed);
    void wait_for_keys();
    void drop_keys_beyond_type_ahead();

    Backend& backend_;
    Screen screen_;
    KeyQueue keys_;
    SoundService sound_;
};

// Pure parts of line input, exposed for tests.
std::string text_answer(std::string_view typed);
double number_answer(std::string_view typed);

}  // namespace turfdash
