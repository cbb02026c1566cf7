/*
 * Runs RealTimeBackend on a simulated front end, so waits take no real time and can be checked
 * closely. The clock of FakeFrontEnd moves only when a test sets it or the backend sleeps, and
 * keys are handed over once their time has come. The wait tests schedule keys or move the clock,
 * call wait, then look at the keys, the recorded sleeps or the tick.
 */
#include "console/real_time_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace turfdash {
namespace {

// A front end on a clock of its own: keys arrive at set times of day, and a sleep moves the
// clock on to its end, or to the next key when the sleep is one a key cuts short.
class FakeFrontEnd : public RealTimeBackend {
public:
    // The arguments of one call to sleep, kept so that tests can check how often, how long and in
    // which manner a wait slept.
    struct Sleep {
        double seconds;
        bool until_key;
    };

    explicit FakeFrontEnd(double seconds) : now_(seconds) {}
    // Add keys in order of time: collect_keys and sleep look only at the front of the queue.
    void key_at(double seconds, std::string key) { arrivals_.emplace_back(seconds, key); }
    void move_clock_to(double seconds) { now_ = seconds; }
    double now() const { return now_; }
    // NO_TIME_LIMIT is protected in the base class, so the tests, which stand outside it, ask
    // through this function.
    static bool without_limit(const Sleep& sleep) { return sleep.seconds == NO_TIME_LIMIT; }

    std::vector<Sleep> sleeps;

    void present(const Screen&) override {}
    void collect_keys(KeyQueue& keys) override {
        for (; !arrivals_.empty() && arrivals_.front().first <= now_; arrivals_.pop_front())
            keys.push_back(arrivals_.front().second);
    }

protected:
    LocalTime local_time() override { return {now_, {2027, 3, 14}}; }
    void sleep(double seconds, bool until_key) override {
        sleeps.push_back({seconds, until_key});
        // A wait that loops without end would hang the test; the exception makes it fail instead.
        if (sleeps.size() > 1000) throw std::runtime_error("the wait spins");
        double wake =
            seconds == NO_TIME_LIMIT ? std::numeric_limits<double>::infinity() : now_ + seconds;
        // Only a sleep with `until_key` is cut short. In the other kind the clock runs past the
        // key's arrival, and the next collect_keys picks it up.
        if (until_key && !arrivals_.empty()) wake = std::min(wake, arrivals_.front().first);
        // No time limit and no key that could cut the sleep short leave `wake` infinite.
        if (std::isinf(wake)) throw std::runtime_error("a sleep nothing would end");
        now_ = wake + 1e-6;  // a wake comes a little after its moment, never before
    }

private:
    double now_;
    std::deque<std::pair<double, std::string>> arrivals_;
};

constexpr long TICK = 786520;  // noon

// A front end a hundredth of a second into the tick the game last saw.
struct RealTimeBackendTest : testing::Test {
    // The call matters as well as its result: it records TICK as the last tick seen, from which
    // the waits are measured.
    void SetUp() override { ASSERT_EQ(TICK, front_end.tick_of_day()); }
    FakeFrontEnd front_end{tick_start(TICK) + 0.01};
    KeyQueue keys;
};

TEST_F(RealTimeBackendTest, TheClockIsTheLocalTimeOfDay) {
    const CalendarDate today = front_end.today();
    EXPECT_EQ(2027, today.year);
    EXPECT_EQ(3, today.month);
    EXPECT_EQ(14, today.day);
}

TEST_F(RealTimeBackendTest, ATickWaitSleepsOnceToTheNextTick) {
    // The key arrives in the middle of the sleep, which must run on to the tick regardless.
    front_end.key_at(tick_start(TICK) + 0.02, "a");
    front_end.wait(WaitFor::next_tick, keys);
    EXPECT_EQ(TICK + 1, front_end.tick_of_day());
    ASSERT_EQ(1u, front_end.sleeps.size());
    EXPECT_FALSE(front_end.sleeps[0].until_key);
    // The length of one tick less the 0.01 s already gone when the test begins.
    EXPECT_NEAR(tick_start(TICK + 1) - tick_start(TICK) - 0.01, front_end.sleeps[0].seconds, 1e-9);
    EXPECT_EQ(KeyQueue{"a"}, keys) << "keys typed meanwhile are kept";
}

TEST_F(RealTimeBackendTest, ATickThatPassedWhileTheGameWasBusyEndsTheWaitAtOnce) {
    // The clock is now two ticks past the last one seen, so wait finds a different tick on its
    // first look and does not sleep.
    front_end.move_clock_to(tick_start(TICK + 2) + 0.01);
    front_end.wait(WaitFor::next_tick, keys);
    EXPECT_TRUE(front_end.sleeps.empty());
}

TEST_F(RealTimeBackendTest, AKeyEndsAKeyOrTickWaitBeforeTheTick) {
    front_end.key_at(tick_start(TICK) + 0.02, "\r");
    front_end.wait(WaitFor::key_or_tick, keys);
    EXPECT_EQ(KeyQueue{"\r"}, keys);
    ASSERT_EQ(1u, front_end.sleeps.size());
    EXPECT_TRUE(front_end.sleeps[0].until_key);
    // Asks the clock afresh: it still stands within the first tick, so it was the key that ended
    // the wait.
    EXPECT_EQ(TICK, front_end.tick_of_day());
}

TEST_F(RealTimeBackendTest, AKeyWaitSleepsThroughTheTicksUntilTheKey) {
    front_end.key_at(tick_start(TICK) + 90.0, " ");  // some 1600 ticks later
    front_end.wait(WaitFor::key, keys);
    EXPECT_EQ(KeyQueue{" "}, keys);
    ASSERT_EQ(1u, front_end.sleeps.size()) << "woke for a tick";
    EXPECT_TRUE(FakeFrontEnd::without_limit(front_end.sleeps[0]));
    EXPECT_TRUE(front_end.sleeps[0].until_key);
}

TEST_F(RealTimeBackendTest, KeyWaitsEndAtOnceOnKeysAlreadyTyped) {
    for (WaitFor what : {WaitFor::key_or_tick, WaitFor::key}) {
        // Time 0 lies before the clock's noon, so the key is due at once and the first
        // collect_keys brings it in before any sleep.
        front_end.key_at(0, "x");
        // Removes the key of the previous round, which would otherwise end this wait by itself.
        keys.clear();
        front_end.wait(what, keys);
        EXPECT_EQ(KeyQueue{"x"}, keys);
        EXPECT_TRUE(front_end.sleeps.empty());
    }
}

}  // namespace
}  // namespace turfdash
