#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_backend.h"

namespace turfdash {

inline constexpr std::string_view STABLE_BOY_PROMPT =
    "Yes: Just press [ENTER]. No: Type N and press [ENTER]:";

// How the players answer the stable boy.
enum class Answers { always_run, always_rest, mixed };

// The players at the keyboard: the space bar at "PRESS SPACE", the stable boy's question as the
// answers say, Enter at any other prompt. Give it to ScriptedBackend::set_responder.
struct ScriptedPlayers {
    Answers answers = Answers::always_run;
    std::uint64_t mix = 0x9E3779B97F4A7C15ULL;

    static bool is_question(const Screen& screen) {
        return screen.row_text(screen.row()).starts_with(STABLE_BOY_PROMPT);
    }
    static bool is_press_space(const Screen& screen) {
        return screen.row() > 1 && screen.row_text(screen.row() - 1) == "PRESS SPACE";
    }
    std::string answer_question() {
        switch (answers) {
            case Answers::always_run:
                return "\r";
            case Answers::always_rest:
                return "N\r";
            case Answers::mixed:
                mix ^= mix << 13;
                mix ^= mix >> 7;
                mix ^= mix << 17;
                return mix % 3 == 0 ? "n\r" : "\r";
        }
        return "\r";
    }
    std::string operator()(const Screen& screen) {
        if (is_press_space(screen)) return " ";
        if (is_question(screen)) return answer_question();
        return "\r";
    }
};

// The scripted console with a limit on its clock, so a game or race that would never end fails
// the test instead of hanging it. It notes the clock at every key wait.
struct ClockLimit : ScriptedBackend {
    explicit ClockLimit(std::string_view keys = "", long limit = 2'000'000)
        : ScriptedBackend(keys), limit_(limit) {}
    void wait(WaitFor what, KeyQueue& keys) override {
        if (ticks_elapsed() > limit_) throw std::runtime_error("the clock ran past its limit");
        if (waits_for_key(what)) key_wait_ticks.push_back(ticks_elapsed());
        ScriptedBackend::wait(what, keys);
    }
    std::vector<long> key_wait_ticks;

private:
    long limit_;
};

}  // namespace turfdash
