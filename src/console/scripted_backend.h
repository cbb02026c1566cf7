#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/key_decoder.h"

namespace turfdash {

// The console the tests play on. Keys come from a script, one each time the game waits for a
// key (a paste comes whole); when the script runs out a responder (if any) is asked for more, and
// after that the input counts as closed. The clock is virtual: every wait moves it on by exactly
// one tick, so a whole game takes milliseconds.
class ScriptedBackend : public Backend {
public:
    // Midday, 1 January 2027, unless told otherwise.
    explicit ScriptedBackend(std::string_view keys = "") { type(keys); }

    // Each byte is one key ("\r" is Enter).
    void type(std::string_view keys);
    // One key given whole, such as a special key "\0H".
    void type_key(std::string key) { script_.push_back(KeyQueue{std::move(key)}); }
    // Keys pasted at once, one a byte: they all come together, at the next wait for a key.
    void paste(std::string_view keys);
    // Bytes as a UTF-8 terminal sends them, made into keys as the terminal's are.
    void type_bytes(std::string_view bytes);
    // Keys typed while the game is busy: they reach the type-ahead buffer at the next poll or wait.
    void type_ahead(std::string_view keys);
    // Asked for keys whenever the script is empty and the game waits for a key; returns the keys
    // to type next, or "" to close the input.
    void set_responder(std::function<std::string(const Screen&)> responder) {
        responder_ = std::move(responder);
    }

    void set_tick(long tick) { tick_ = tick % TICKS_PER_DAY; }
    void set_date(CalendarDate date) { date_ = date; }
    // A date change at midnight, as a game running over New Year would see.
    void set_date_after_midnight(CalendarDate date) { next_date_ = date; }
    long ticks_elapsed() const { return ticks_elapsed_; }
    int key_waits() const { return key_waits_; }

    // Screens as they stood each time the game waited for a key, when `keep_screens` is set.
    bool keep_screens = false;
    std::vector<Screen> screens;
    // Every sentence the game told, in order.
    std::vector<std::string> told;

    void present(const Screen& screen) override { shown_ = &screen; }
    long tick_of_day() override { return tick_; }
    CalendarDate today() override { return date_; }
    void collect_keys(KeyQueue& keys) override;
    void wait(WaitFor what, KeyQueue& keys) override;
    void tell(std::string_view words) override { told.emplace_back(words); }

private:
    void advance_tick();

    std::deque<KeyQueue> script_;  // what each wait for a key brings
    KeyDecoder decoder_;
    std::deque<std::string> ahead_;
    std::function<std::string(const Screen&)> responder_;
    const Screen* shown_ = nullptr;
    long tick_ = TICKS_PER_DAY / 2;
    long ticks_elapsed_ = 0;
    int key_waits_ = 0;
    CalendarDate date_{2027, 1, 1};
    CalendarDate next_date_{};
};

}  // namespace turfdash
