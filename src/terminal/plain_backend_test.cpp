#include "terminal/plain_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "console/pauses.h"

namespace turfdash {
namespace {

// The plain backend between two pipes: the keys written into one, the game's lines read from
// the other.
struct PlainPipes : testing::Test {
    PlainPipes() {
        EXPECT_EQ(0, pipe2(keys, O_CLOEXEC));
        EXPECT_EQ(0, pipe2(lines, O_CLOEXEC | O_NONBLOCK));
    }
    ~PlainPipes() override {
        for (int fd : {keys[0], keys[1], lines[0], lines[1]}) {
            if (fd >= 0) close(fd);
        }
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(keys[1], bytes.data(), bytes.size()));
    }
    void close_keys() {
        close(keys[1]);
        keys[1] = -1;
    }
    std::string written() {
        std::string out;
        char bytes[4096];
        for (ssize_t count; (count = read(lines[0], bytes, sizeof bytes)) > 0;)
            out.append(bytes, static_cast<std::size_t>(count));
        return out;
    }

    int keys[2] = {-1, -1};
    int lines[2] = {-1, -1};
};

TEST_F(PlainPipes, QuestionsAreAskedAndAnsweredOnTheirOwnLines) {
    PlainBackend backend(keys[0], lines[1]);
    Console console(backend);
    type("Ann\nStax\b\br\n 7\n");
    close_keys();
    console.print_line("OSK: Who are you?");
    EXPECT_EQ("Ann", console.read_line("Enter your own name:", false));
    EXPECT_EQ("Str", console.read_line("Horse"));
    console.print_line("\xCD\xCD\xCD\xCD");  // a rule of double lines: not heard
    EXPECT_EQ(7, console.read_number("How many"));
    console.tell("BRODEN ASHMEAD: They're off! 3 runners.");
    console.print_text("PRESS SPACE");
    EXPECT_THROW(console.wait_for_key(), GameInterrupted);  // the keys have run out
    backend.finish();
    EXPECT_EQ(
        "OSK: Who are you?\n"
        "Enter your own name:Ann\n"
        "Horse? Stax\b \b\b \br\n"
        "How many?  7\n"
        "BRODEN ASHMEAD: They're off! 3 runners.\n"
        "PRESS SPACE\n",
        written());
}

// A screen cleared before it was shown (its question answered from keys typed ahead) still has
// its lines heard.
TEST_F(PlainPipes, LinesOfAScreenClearedUnseenAreWrittenBeforeTheyGo) {
    PlainBackend backend(keys[0], lines[1]);
    Console console(backend);
    console.print_line("OSK: A line nobody saw.");
    console.print_text("Half a line");
    console.clear_screen();
    console.print_line("OSK: The next screen.");
    console.reset_screen();
    backend.finish();
    EXPECT_EQ("OSK: A line nobody saw.\nHalf a line\nOSK: The next screen.\n", written());
}

TEST_F(PlainPipes, EndOfTheKeysStopsOnlyAWaitForAKey) {
    PlainBackend backend(keys[0], lines[1]);
    Console console(backend);
    close_keys();
    console.print_line("OSK: Hello.");
    clock_pause(console, 0.1);  // the clock runs on with no keys to come
    EXPECT_EQ("OSK: Hello.\n", written());
    try {
        console.read_line("Name");
        FAIL() << "read a line from no keys";
    } catch (const GameInterrupted& stop) {
        EXPECT_EQ(0, stop.signal);
    }
    backend.finish();
    EXPECT_EQ("Name? \n", written());
}

}  // namespace
}  // namespace turfdash
