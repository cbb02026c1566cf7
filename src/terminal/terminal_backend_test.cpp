#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "console/colours.h"

namespace turfdash {
namespace {

// A pseudo-terminal for the backend to drive: the test plays the terminal on the other end.
struct TerminalBackendTest : testing::Test {
    void SetUp() override {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(0, grantpt(terminal));
        ASSERT_EQ(0, unlockpt(terminal));
        program = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        ASSERT_GE(program, 0);
        set_size(25, 80);
        tcgetattr(program, &settings_before);
    }
    void TearDown() override {
        if (terminal >= 0) close(terminal);
        close(program);
    }

    // Everything a terminal of `type` is sent, from set-up to restore, to show one text in one
    // colour.
    std::string sent_for(const char* type, ColourWish wish, int colour, std::string_view text) {
        std::string sent;
        {
            TerminalBackend backend(program, program, type, wish);
            Screen screen;
            screen.set_colour(colour);
            screen.print(text);
            backend.present(screen);
            sent = output();
        }
        output();
        return sent;
    }

    // The terminal's size, as a window resized to it has; `tell` sends the signal it brings.
    void set_size(int rows, int columns, bool tell = false) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(terminal, TIOCSWINSZ, &size);
        if (tell) kill(getpid(), SIGWINCH);
    }
    // What the program sends until the too-small message has been said whole, added to `sent`.
    void read_room_message(std::string& sent) {
        for (int wait = 0; wait < 250 && sent.find("Ctrl-C") == std::string::npos; ++wait)
            sent += output();
    }

    // Everything the program has sent to the terminal so far.
    std::string output() {
        std::string bytes;
        char buffer[4096];
        pollfd readable{terminal, POLLIN, 0};
        while (poll(&readable, 1, 20) > 0 && (readable.revents & POLLIN)) {
            const ssize_t count = read(terminal, buffer, sizeof buffer);
            if (count <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        return bytes;
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(terminal, bytes.data(), bytes.size()));
    }

    int terminal = -1;
    int program = -1;
    termios settings_before{};
};

TEST_F(TerminalBackendTest, RefusesWhatIsNotATerminal) {
    const int file = open("/dev/null", O_RDWR);
    EXPECT_THROW(TerminalBackend(file, program, "xterm"), TerminalUnavailable);
    EXPECT_THROW(TerminalBackend(program, file, "xterm"), TerminalUnavailable);
    close(file);
}

TEST_F(TerminalBackendTest, GivesTheTerminalBackAsItWas) {
    {
        TerminalBackend backend(program, program, "xterm-256color");
        Screen screen;
        screen.print("Hello");
        backend.present(screen);
        termios during{};
        tcgetattr(program, &during);
        EXPECT_EQ(0, during.c_lflag & ICANON) << "not in character mode while playing";
    }
    termios after{};
    tcgetattr(program, &after);
    EXPECT_EQ(settings_before.c_iflag, after.c_iflag);
    EXPECT_EQ(settings_before.c_oflag, after.c_oflag);
    EXPECT_EQ(settings_before.c_lflag, after.c_lflag);
    EXPECT_EQ(0, std::memcmp(settings_before.c_cc, after.c_cc, sizeof after.c_cc));
    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    EXPECT_EQ(SIG_DFL, interrupt.sa_handler) << "Ctrl-C handler left behind";
}

// The terminal settings on `fd` are those of `before`.
testing::AssertionResult same_settings(const termios& before, int fd) {
    termios now{};
    tcgetattr(fd, &now);
    if (before.c_iflag == now.c_iflag && before.c_oflag == now.c_oflag &&
        before.c_lflag == now.c_lflag && std::memcmp(before.c_cc, now.c_cc, sizeof now.c_cc) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "settings changed, lflag " << before.c_lflag << " -> " << now.c_lflag;
}

// How many of the program's open files are the terminal on `fd`.
int files_open_on(int fd) {
    namespace fs = std::filesystem;
    const fs::path terminal = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code gone;  // the listing's own descriptor is closed by the time it is read
        if (fs::read_symlink(entry.path(), gone) == terminal) ++count;
    }
    return count;
}

// Curses keeps what it began for a terminal type it then cannot find, for good; that is not the
// game's to free.
struct CursesOwnLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    CursesOwnLeaksIgnored() { __lsan_disable(); }
    ~CursesOwnLeaksIgnored() { __lsan_enable(); }
#endif
};

// A terminal curses cannot drive is refused, and whatever was set up before the refusal is
// undone: the settings, the locale, the files opened, the signal handlers.
TEST_F(TerminalBackendTest, ARefusedTerminalIsLeftAsItWasFound) {
    const struct {
        const char* type;
        const char* said;
    } cases[] = {
        {"dumb", "cannot drive a terminal of type 'dumb'"},
        {"no-such-terminal", "cannot drive a terminal of type 'no-such-terminal'"},
        {"", "TERM is not set"},
    };
    // The player's locale differs from the program's, so that one left in place shows.
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C");
    for (const auto& c : cases) {
        const int files_before = files_open_on(program);
        try {
            const CursesOwnLeaksIgnored ignored;
            TerminalBackend backend(program, program, c.type);
            ADD_FAILURE() << c.type << ": not refused";
        } catch (const TerminalUnavailable& refusal) {
            EXPECT_NE(std::string::npos, std::string(refusal.what()).find(c.said))
                << c.type << ": " << refusal.what();
        }
        EXPECT_TRUE(same_settings(settings_before, program)) << c.type;
        EXPECT_STREQ("C", std::setlocale(LC_ALL, nullptr)) << c.type << ": locale left changed";
        EXPECT_EQ(files_before, files_open_on(program)) << c.type << ": files left open";
        struct sigaction interrupt {};
        sigaction(SIGINT, nullptr, &interrupt);
        EXPECT_EQ(SIG_DFL, interrupt.sa_handler) << c.type << ": Ctrl-C handler left behind";
    }
    unsetenv("LC_ALL");
}

// restore() gives the terminal back at once, and the backend going later gives nothing more.
TEST_F(TerminalBackendTest, RestoreGivesTheTerminalBackOnce) {
    const int files_before = files_open_on(program);
    {
        TerminalBackend backend(program, program, "xterm-256color");
        Screen screen;
        screen.print("Dobbin");
        backend.present(screen);
        output();
        backend.restore();
        EXPECT_TRUE(same_settings(settings_before, program));
        EXPECT_NE(std::string::npos, output().find("\x1b[?1049l")) << "main screen not back";
        EXPECT_EQ(files_before, files_open_on(program)) << "files left open";
    }
    EXPECT_EQ("", output()) << "given back twice";
    EXPECT_TRUE(same_settings(settings_before, program));
}

// Ctrl-Z: the game stops with the terminal given back as it was found, and once continued it
// takes the terminal again and draws its screen afresh. Played in a child process, which the
// test stops and continues as a shell would.
TEST_F(TerminalBackendTest, AStopGivesTheTerminalBackUntilContinued) {
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        setpgid(0, 0);  // a group of its own, which the test (its parent) may stop and continue
        int status = 1;
        {
            TerminalBackend backend(program, program, "xterm-256color");
            Screen screen;
            screen.print("Dobbin");
            backend.present(screen);
            KeyQueue keys;
            while (keys.empty()) backend.wait(WaitFor::key, keys);
            status = keys.front() == "q" ? 0 : 2;
        }
        _exit(status);
    }
    // Bounded waits, so that a game that never stops or ends fails the test instead of hanging.
    const auto sent_until = [this](std::string_view text) {
        std::string sent;
        for (int look = 0; look < 250 && sent.find(text) == std::string::npos; ++look)
            sent += output();
        return sent;
    };
    const auto wait_for = [game](int options) {
        int status = 0;
        for (int look = 0; look < 500; ++look) {
            if (waitpid(game, &status, options | WNOHANG) == game) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    };
    ASSERT_NE(std::string::npos, sent_until("Dobbin").find("Dobbin"));
    EXPECT_FALSE(same_settings(settings_before, program)) << "the game has not taken the terminal";

    kill(game, SIGTSTP);
    const int stopped = wait_for(WUNTRACED);
    EXPECT_TRUE(stopped != -1 && WIFSTOPPED(stopped)) << "the game did not stop";
    EXPECT_TRUE(same_settings(settings_before, program)) << "stopped with the terminal taken";
    EXPECT_NE(std::string::npos, output().find("\x1b[?1049l")) << "main screen not back";

    kill(game, SIGCONT);
    EXPECT_NE(std::string::npos, sent_until("Dobbin").find("Dobbin")) << "not drawn afresh";
    EXPECT_FALSE(same_settings(settings_before, program)) << "the terminal not taken back";

    type("q");
    const int ended = wait_for(0);
    if (ended == -1) kill(game, SIGKILL), waitpid(game, nullptr, 0);
    EXPECT_TRUE(ended != -1 && WIFEXITED(ended) && WEXITSTATUS(ended) == 0)
        << "the game did not end on its key: " << ended;
    EXPECT_TRUE(same_settings(settings_before, program));
}

TEST_F(TerminalBackendTest, SendsOnlyWhatChanged) {
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    screen.print("Dobbin");
    backend.present(screen);
    EXPECT_NE(std::string::npos, output().find("Dobbin"));

    backend.present(screen);
    EXPECT_EQ("", output()) << "an unchanged screen was sent again";

    screen.move_cursor(10, 40);
    screen.set_colour(YELLOW);
    screen.print("\xD6");
    backend.present(screen);
    const std::string change = output();
    EXPECT_NE(std::string::npos, change.find("\u2553")) << "the horse glyph as Unicode";
    EXPECT_LT(change.size(), 80u) << "one cell cost " << testing::PrintToString(change);
}

// BRODEN ASHMEAD's dark yellow, as each kind of terminal is sent it: the VGA brown (xterm entry
// 130 on the black of entry 16) where 256 colours can show it, the theme's yellow otherwise or
// when the player keeps the theme's colours.
TEST_F(TerminalBackendTest, DarkYellowOnEachKindOfTerminal) {
    const struct {
        const char* type;
        ColourWish wish;
        const char* sent;
        const char* never;
    } cases[] = {
        {"xterm-256color", {}, "\x1b[38;5;130m", "\x1b[33m"},
        {"xterm-256color", {.theme_colours = true}, "\x1b[33m", "38;5;"},
        {"xterm", {}, "\x1b[33m", "38;5;"},
        {"xterm", {.direct_colour = true}, "\x1b[38;5;130m", "\x1b[33m"},
        {"xterm", {.theme_colours = true, .direct_colour = true}, "\x1b[33m", "38;5;"},
        {"xterm-direct", {}, "\x1b[38:2::170:85:0m", "38;5;"},
        // xterm itself (XTERM_VERSION) announced as plain xterm draws 256 colours all the same;
        // inside another terminal (screen, here) the variable is only inherited.
        {"xterm", {.xterm_itself = true}, "\x1b[38;5;130m", "\x1b[33m"},
        {"xterm", {.theme_colours = true, .xterm_itself = true}, "\x1b[33m", "38;5;"},
        {"screen", {.xterm_itself = true}, "\x1b[33m", "38;5;"},
    };
    for (const auto& c : cases) {
        if (colours_of_terminal_type(c.type) < 0) {
            std::printf("skipped %s: not in the terminal database\n", c.type);
            continue;
        }
        const std::string sent = sent_for(c.type, c.wish, BROWN, "BRODEN ASHMEAD");
        const std::string label = std::string(c.type) + (c.wish.theme_colours ? " theme" : "") +
                                  (c.wish.direct_colour ? " direct" : "") +
                                  (c.wish.xterm_itself ? " xterm itself" : "");
        EXPECT_NE(std::string::npos, sent.find(c.sent))
            << label << ": " << testing::PrintToString(sent);
        EXPECT_EQ(std::string::npos, sent.find(c.never))
            << label << ": " << testing::PrintToString(sent);
    }
}

// The bright yellow of the banner: bold only on a terminal of eight colours, where there is no
// other way to show it; with sixteen or more it is a colour of its own, so the glyphs keep their
// shapes (a bold font may have none for the horses).
TEST_F(TerminalBackendTest, BrightColoursAreBoldOnlyWithEightColours) {
    const struct {
        const char* type;
        ColourWish wish;
        bool bold;
    } cases[] = {
        {"xterm", {}, true},
        {"xterm", {.theme_colours = true, .xterm_itself = true}, false},
        {"xterm-256color", {}, false},
        {"xterm-256color", {.theme_colours = true}, false},
        {"screen", {.theme_colours = true, .direct_colour = true}, false},
    };
    for (const auto& c : cases) {
        if (colours_of_terminal_type(c.type) < 0) {
            std::printf("skipped %s: not in the terminal database\n", c.type);
            continue;
        }
        const std::string sent = sent_for(c.type, c.wish, YELLOW, "TURFDASH");
        // Bold comes as SGR 1, alone or among others.
        static const std::regex BOLD("\x1b\\[([0-9;]*;)?1(;[0-9;]*)?m");
        const bool bold = std::regex_search(sent, BOLD);
        EXPECT_EQ(c.bold, bold) << c.type << (c.wish.theme_colours ? " theme" : "") << ": "
                                << testing::PrintToString(sent);
    }
}

// A terminal too small for the game is asked once to grow to 80x25 and told how to make room;
// the game goes on once it has grown.
TEST_F(TerminalBackendTest, AsksASmallTerminalOnceToGrow) {
    set_size(23, 80);
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    screen.print("Dobbin");
    // Plays the terminal: reads what the game sends until it shows its message, then grows.
    std::string sent;
    std::thread player([&] {
        read_room_message(sent);
        set_size(25, 80, true);
    });
    backend.present(screen);
    player.join();
    sent += output();
    EXPECT_NE(std::string::npos, sent.find("\x1b[8;25;80t")) << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("This terminal is 80x23."))
        << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("xterm -geometry 80x25"))
        << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("starts by itself")) << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("Dobbin")) << "the game did not go on once it had room";

    // Made small again, it is told the game carries on, but not asked again.
    sent.clear();
    std::atomic<bool> grown{false};
    std::thread shrink([&] {
        set_size(23, 80, true);
        read_room_message(sent);
        set_size(25, 80, true);
        grown = true;
    });
    KeyQueue keys;
    for (int tick = 0; tick < 200 && !grown; ++tick) backend.wait(WaitFor::next_tick, keys);
    shrink.join();
    EXPECT_NE(std::string::npos, sent.find("This terminal is 80x23."))
        << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("carries on by itself")) << testing::PrintToString(sent);
    EXPECT_EQ(std::string::npos, sent.find("starts")) << testing::PrintToString(sent);
    EXPECT_EQ(std::string::npos, sent.find("\x1b[8;"))
        << "asked twice: " << testing::PrintToString(sent);
}

// The game's clock stands still while the game is held for room, so the pause it was in is
// not over the moment the game comes back.
TEST_F(TerminalBackendTest, TheClockIsHeldWhileTheTerminalIsTooSmall) {
    set_size(20, 60);
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    screen.print("Dobbin");
    std::string sent;
    std::thread player([&] {
        read_room_message(sent);
        // Held for a whole second at the message, as the player finds the window's edge.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        set_size(24, 80, true);
    });
    const long before = backend.tick_of_day();
    backend.present(screen);
    const long after = backend.tick_of_day();
    player.join();
    ASSERT_NE(std::string::npos, sent.find("Ctrl-C")) << "never held";
    const long ticks = (after - before + TICKS_PER_DAY) % TICKS_PER_DAY;
    // A second is eighteen ticks; a held clock has moved by no more than the drawing took.
    EXPECT_LT(ticks, 9) << "the clock ran on while the game was held";
}

// One row short, the terminal shows rows 1 to 24 while the bottom row is blank, and rows 2 to 25
// while it holds something.
TEST_F(TerminalBackendTest, ATerminalOneRowShortShowsTheRowsInUse) {
    set_size(24, 80);
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    screen.print("TURFDASH");
    screen.move_cursor(24, 1);
    screen.print("Rows");
    backend.present(screen);
    std::string sent = output();
    EXPECT_NE(std::string::npos, sent.find("TURFDASH")) << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("Rows")) << testing::PrintToString(sent);

    screen.move_cursor(25, 1);
    screen.print("Ann? ");
    screen.cursor_shown = true;
    backend.present(screen);
    sent = output();
    // Everything moved up a row (curses may scroll the terminal for it): the top row has gone,
    // the bottom row came in at the last, and the cursor is shown.
    EXPECT_NE(std::string::npos, sent.find("Ann?")) << testing::PrintToString(sent);
    EXPECT_EQ(std::string::npos, sent.find("TURFDASH")) << testing::PrintToString(sent);
    EXPECT_NE(std::string::npos, sent.find("\x1b[?25h")) << testing::PrintToString(sent);

    // The bottom row cleared, the banner comes back at the top.
    screen.cursor_shown = false;
    screen.move_cursor(25, 1);
    screen.print("     ");
    backend.present(screen);
    sent = output();
    EXPECT_NE(std::string::npos, sent.find("TURFDASH")) << testing::PrintToString(sent);
}

TEST_F(TerminalBackendTest, TypedKeysReachTheQueueDecoded) {
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    backend.present(screen);
    type("a\xC2\xA3\x1b[A\r");
    KeyQueue keys;
    for (int tick = 0; tick < 100 && keys.size() < 4; ++tick)
        backend.wait(WaitFor::key_or_tick, keys);
    EXPECT_EQ((KeyQueue{"a", "\x9C", std::string("\0H", 2), "\r"}), keys);
}

TEST_F(TerminalBackendTest, WaitForTheNextTickEndsOnALaterTick) {
    TerminalBackend backend(program, program, "xterm-256color");
    const long before = backend.tick_of_day();
    KeyQueue keys;
    type("x");
    backend.wait(WaitFor::next_tick, keys);
    const long after = backend.tick_of_day();
    EXPECT_TRUE(after == before + 1 || (before == TICKS_PER_DAY - 1 && after == 0))
        << before << " then " << after;
}

// A key wait sleeps however long the key takes, through the ticks; the key, a half-typed escape
// sequence timing out, or a stopping signal ends it.
TEST_F(TerminalBackendTest, AKeyWaitSleepsThroughTheTicksUntilAKeyOrASignal) {
    using namespace std::chrono;
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    backend.present(screen);
    output();
    KeyQueue keys;
    const long before = backend.tick_of_day();
    const auto start = steady_clock::now();
    std::thread typist([this] {
        std::this_thread::sleep_for(milliseconds(300));
        type("k");
    });
    backend.wait(WaitFor::key, keys);
    typist.join();
    EXPECT_EQ(KeyQueue{"k"}, keys);
    EXPECT_GE(steady_clock::now() - start, milliseconds(250)) << "ended before the key came";
    EXPECT_GT(backend.tick_of_day(), before + 3) << "the key came several ticks later";

    keys.clear();
    type("\x1b");
    backend.wait(WaitFor::key, keys);
    EXPECT_EQ(KeyQueue{"\x1b"}, keys) << "a lone Esc is the Esc key when no more comes";

    keys.clear();
    std::thread stopper([] {
        std::this_thread::sleep_for(milliseconds(200));
        kill(getpid(), SIGTERM);
    });
    try {
        backend.wait(WaitFor::key, keys);
        ADD_FAILURE() << "the wait went on after SIGTERM";
    } catch (const GameInterrupted& stop) {
        EXPECT_EQ(SIGTERM, stop.signal);
    }
    stopper.join();
}

TEST_F(TerminalBackendTest, ClosedInputEndsTheGame) {
    TerminalBackend backend(program, program, "xterm-256color");
    Screen screen;
    backend.present(screen);
    close(terminal);
    terminal = -1;
    KeyQueue keys;
    try {
        for (int tick = 0; tick < 100; ++tick) backend.wait(WaitFor::key_or_tick, keys);
        FAIL() << "still waiting after the input closed";
    } catch (const GameInterrupted& stop) {
        EXPECT_EQ(0, stop.signal);
    }
}

TEST_F(TerminalBackendTest, StopSignalEndsTheWait) {
    TerminalBackend backend(program, program, "xterm-256color");
    KeyQueue keys;
    std::raise(SIGTERM);
    try {
        backend.wait(WaitFor::key_or_tick, keys);
        FAIL() << "the wait went on after SIGTERM";
    } catch (const GameInterrupted& stop) {
        EXPECT_EQ(SIGTERM, stop.signal);
    }
}

}  // namespace
}  // namespace turfdash
