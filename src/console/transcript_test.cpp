/*
 * Plays the game's part on a Screen, takes from a Transcript at chosen moments and compares the
 * pieces, flattened into one string, with what a listener should hear. The Transcript remembers
 * between takes what was heard, held back or being answered, so the order of prints, cursor
 * changes and takes is itself under test; a take whose result is dropped still marks the screen as
 * heard. A shown cursor turns its line into a prompt, a hidden one leaves it unfinished. The last
 * test checks the Screen alone, for the write numbers and clear count the Transcript relies on.
 */
#include "console/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace turfdash {
namespace {

// What a plain front end would write for the pieces: "<" for each character taken back, the
// text, and "|" for each line's end.
std::string written(const std::vector<HeardText>& heard) {
    std::string out;
    for (const HeardText& piece : heard) {
        // The marks come before the text because a listener takes back first and then adds: one
        // character rubbed out with "nn" typed after it gives "<nn".
        out += std::string(static_cast<std::size_t>(piece.rubbed_out), '<') + piece.text;
        if (piece.ends_line) out += '|';
    }
    return out;
}

void print_lines(Screen& screen, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        screen.print(line);
        // Moves the cursor off the line; left under it, the line would be held back by a take that
        // is not waiting for a key.
        screen.end_line();
    }
}

TEST(TranscriptTest, EachLineIsHeardOnceTopToBottom) {
    Screen screen;
    Transcript transcript;
    screen.move_cursor(5, 10);
    screen.print("FIFTH ROW");
    screen.move_cursor(2, 1);
    screen.print("SECOND ROW");
    // Row 2 was printed last and still has the cursor, so without this move the take below would
    // hold it back.
    screen.move_cursor(9, 1);
    // Row order decides, not print order. The nine blanks before column 10 are kept, since only
    // trailing blanks are cut.
    EXPECT_EQ("SECOND ROW|         FIFTH ROW|", written(transcript.take(screen, false)));
    EXPECT_EQ("", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, LineWrittenAgainIsHeardAgain) {
    Screen screen;
    Transcript transcript;
    print_lines(screen, {"OSK: Hello", "PRESS SPACE"});
    EXPECT_EQ("OSK: Hello|PRESS SPACE|", written(transcript.take(screen, true)));
    screen.clear();
    screen.move_cursor(2, 1);
    screen.print("PRESS SPACE");
    screen.end_line();
    // The same words count as new because the row's write number is now above the last one heard.
    // The greeting is not repeated: its row was cleared and has no write.
    EXPECT_EQ("PRESS SPACE|", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, LinesThatStoodAreNotHeardAgainWhenTheScreenScrolls) {
    Screen screen;
    Transcript transcript;
    for (int row = 1; row <= 24; ++row) print_lines(screen, {"row"});
    transcript.take(screen, true);
    // The 24 rows leave the cursor on row 25, so both line ends here scroll. The old rows carry
    // their write numbers up with them and stay at or below the last number heard.
    print_lines(screen, {"last", "after last"});
    EXPECT_EQ(2u, screen.scrolls());
    EXPECT_EQ("last|after last|", written(transcript.take(screen, true)));
    EXPECT_EQ("after last", screen.row_bytes(24).substr(0, 10));
}

TEST(TranscriptTest, TextWrappedAtColumnEightyIsHeardAsOneLine) {
    Screen screen;
    Transcript transcript;
    const std::string sketch =
        "OSK:Well Match of the Day is on BBC 1 at 11pm..but now for some more mind boggling "
        "horse racing..!";
    print_lines(screen, {sketch.c_str()});
    screen.print(std::string(80, 'x'));  // fills its row exactly: the next line is its own
    screen.end_line();
    print_lines(screen, {"PRESS SPACE"});
    // The sketch has 98 characters: 80 fill row 1 and 18 go on in row 2, which a take joins again
    // through this flag.
    EXPECT_TRUE(screen.row_runs_on(1));
    EXPECT_FALSE(screen.row_runs_on(2));
    EXPECT_FALSE(screen.row_runs_on(3));
    EXPECT_EQ(sketch + "|" + std::string(80, 'x') + "|PRESS SPACE|",
              written(transcript.take(screen, true)));
    // Rewritten from its start, the row no longer runs on.
    screen.move_cursor(1, 1);
    screen.print("OSK: Short.");
    screen.end_line();
    // Were the flag still set, a later take would join the short line to the old 18 characters
    // still standing on row 2.
    EXPECT_FALSE(screen.row_runs_on(1));
}

TEST(TranscriptTest, TextWrappedOffTheBottomRowIsHeardAsOneLine) {
    Screen screen;
    Transcript transcript;
    screen.move_cursor(25, 1);
    const std::string line = "TAVIN CRANDEL:" + std::string(90, 'y');
    print_lines(screen, {line.c_str()});
    // The 104 characters scroll the screen once when they wrap and once at the line's end, so the
    // start moves from row 25 to 23, and its flag must move with it.
    EXPECT_TRUE(screen.row_runs_on(23));
    EXPECT_EQ(line + "|", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, LinesWithoutALetterOrADigitAreNeverHeard) {
    struct Case {
        const char* row;
        bool heard;
    };
    // The pound's literal is split because a hex escape takes in all the hex digits after it, so
    // the 5 would become part of the escape.
    const Case cases[] = {
        {"********************************", false},
        {" \xD6", false},  // a horse on the track
        {"\xE8", false},   // the finish post
        {"!!! ... ???", false},
        {"*** TURFDASH ***", true},
        {"\x9C"
         "5",
         true},  // a pound and a digit
        {"         7", true},
    };
    for (const Case& c : cases) {
        Screen screen;
        Transcript transcript;
        print_lines(screen, {c.row});
        EXPECT_EQ(c.heard, !transcript.take(screen, true).empty()) << c.row;
        EXPECT_EQ(c.heard, has_words(c.row)) << c.row;
    }
}

TEST(TranscriptTest, PromptIsHeardThenTheEchoOfItsAnswerThenTheLineEnd) {
    Screen screen;
    Transcript transcript;
    print_lines(screen, {"OSK: Who are you?"});
    screen.print("Enter your own name? ");
    screen.cursor_shown = true;
    const std::vector<HeardText> prompt = transcript.take(screen, true);
    // Stops the test here on a wrong count, as the lines below index the second piece.
    ASSERT_EQ(2u, prompt.size());
    EXPECT_EQ("Enter your own name? ", prompt[1].text);
    EXPECT_FALSE(prompt[1].ends_line);

    screen.put('A');
    screen.put('m');
    EXPECT_EQ("Am", written(transcript.take(screen, true)));
    screen.rub_out();
    screen.put('n');
    screen.put('n');
    // The row went from "Am" to "Ann" between takes. They first differ after the "A", so one
    // character is taken back and two are added, however the keys were pressed.
    EXPECT_EQ("<nn", written(transcript.take(screen, true)));
    EXPECT_EQ("", written(transcript.take(screen, true)));
    screen.cursor_shown = false;
    screen.end_line();
    print_lines(screen, {"OSK: Hello Ann"});
    // The hidden cursor ends the answer. Its row was written since the last take but is skipped,
    // or the whole prompt would be heard again.
    EXPECT_EQ("|OSK: Hello Ann|", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, AnswerTypedAheadIsHeardWithItsLineEnd) {
    Screen screen;
    Transcript transcript;
    screen.print("How Many Players (1-10):");
    screen.cursor_shown = true;
    EXPECT_EQ("How Many Players (1-10):", written(transcript.take(screen, true)));
    screen.put('2');  // typed with its Enter in one go: no take in between
    screen.cursor_shown = false;
    screen.end_line();
    // The row now reads 25 characters, of which the 24 of the prompt were heard; the rest is sent
    // together with the line's end.
    EXPECT_EQ("2|", written(transcript.take(screen, true)));
}

// The answer given, the game clears the screen before it is shown again, and asks again at the
// same place: the answered line ends, and the new question is heard whole.
TEST(TranscriptTest, QuestionAskedAgainOnANewScreenIsHeardAgain) {
    for (bool answered_before_the_clear_was_seen : {false, true}) {
        Screen screen;
        Transcript transcript;
        screen.move_cursor(9, 1);
        screen.print("Yes: Just press [ENTER]:");
        screen.cursor_shown = true;
        transcript.take(screen, true);
        screen.cursor_shown = false;
        screen.end_line();
        if (answered_before_the_clear_was_seen) {
            EXPECT_EQ("|", written(transcript.take(screen, true)));
        }
        screen.clear();
        print_lines(screen, {"STABLE BOY: Comet is at 100 % fitness."});
        screen.move_cursor(9, 1);
        screen.print("Yes: Just press [ENTER]:");
        screen.cursor_shown = true;
        // In the first round the old answer is still open, and the cursor is shown on row 9 again
        // as if typing went on. Only the changed clear count tells the two questions apart. In the
        // second round the line's end was already taken.
        EXPECT_EQ(std::string(answered_before_the_clear_was_seen ? "" : "|") +
                      "STABLE BOY: Comet is at 100 % fitness.|Yes: Just press [ENTER]:",
                  written(transcript.take(screen, true)));
    }
}

TEST(TranscriptTest, PromptWrappedFromTheRowAboveIsHeardWhole) {
    Screen screen;
    Transcript transcript;
    const std::string question = std::string(76, 'q') + " Shall he run?";
    screen.print(question);
    screen.print("? ");
    screen.cursor_shown = true;
    // The question and its mark take 92 characters, so the prompt is row 1 whole plus the 12
    // before the cursor on row 2.
    EXPECT_EQ(question + "? ", written(transcript.take(screen, true)));
    screen.put('N');
    // Only the prompt's last row is remembered for comparing, so the echo is worked out without
    // row 1.
    EXPECT_EQ("N", written(transcript.take(screen, true)));
    screen.cursor_shown = false;
    screen.end_line();
    EXPECT_EQ("|", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, PromptWithoutWordsIsStillHeard) {
    Screen screen;
    Transcript transcript;
    screen.print("? ");
    screen.cursor_shown = true;
    // Finished lines need a letter or a digit, but a prompt skips that check, since the player has
    // to answer it.
    EXPECT_EQ("? ", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, PromptComesLastAfterLinesBelowIt) {
    Screen screen;
    Transcript transcript;
    screen.move_cursor(20, 1);
    screen.print("1 Race entries");
    screen.move_cursor(10, 1);
    screen.print("Which one? ");
    screen.cursor_shown = true;
    EXPECT_EQ("1 Race entries|Which one? ", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, AnswerWrappingOntoTheNextRowGoesOnThere) {
    Screen screen;
    Transcript transcript;
    screen.move_cursor(25, 1);
    screen.print(std::string(70, '.') + "Name? ");
    screen.cursor_shown = true;
    transcript.take(screen, true);
    for (char c : std::string("abcdefgh")) screen.put(static_cast<std::uint8_t>(c));
    // The prompt ends at column 76, so four letters fit. The wrap scrolls the prompt to row 24,
    // where the take finds it by the scroll count and closes it; "efgh" on row 25 becomes a prompt
    // of its own.
    EXPECT_EQ("abcd|efgh", written(transcript.take(screen, true)));
    screen.rub_out();
    EXPECT_EQ("<", written(transcript.take(screen, true)));
    screen.cursor_shown = false;
    screen.end_line();
    EXPECT_EQ("|", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, LineUnderTheCursorIsHeldUntilFinishedOrAKeyIsAwaited) {
    Screen screen;
    Transcript transcript;
    screen.print("BRODEN ASHMEAD: Ready...");
    EXPECT_EQ("", written(transcript.take(screen, false)));
    screen.print(" Go!!!!");
    screen.end_line();
    EXPECT_EQ("BRODEN ASHMEAD: Ready... Go!!!!|", written(transcript.take(screen, false)));

    screen.print("PRESS SPACE");
    EXPECT_EQ("", written(transcript.take(screen, false)));
    // Nothing was written since the take above, so the row's number is no longer new; it is heard
    // only because that take put it on the held list.
    EXPECT_EQ("PRESS SPACE|", written(transcript.take(screen, true)));
    EXPECT_EQ("", written(transcript.take(screen, true)));
}

TEST(TranscriptTest, WrappedTextIsHeldWholeWhileTheCursorIsInIt) {
    Screen screen;
    Transcript transcript;
    screen.print("OSK:" + std::string(80, 'z'));
    EXPECT_EQ("", written(transcript.take(screen, false)));
    // This writes on row 2 only. Row 1, with the first 80 characters, comes back because the write
    // numbers of both rows were held.
    screen.print(" and on.");
    screen.end_line();
    EXPECT_EQ("OSK:" + std::string(80, 'z') + " and on.|", written(transcript.take(screen, false)));
}

TEST(TranscriptTest, HeldLineSurvivesAScroll) {
    Screen screen;
    Transcript transcript;
    screen.move_cursor(25, 1);
    screen.print("Going...");
    transcript.take(screen, false);
    screen.move_cursor(25, 9);
    screen.end_line();  // scrolls: the held line is now row 24
    // Held rows are known by write number, not by position, so the line is still found after
    // moving up.
    EXPECT_EQ("Going...|", written(transcript.take(screen, false)));
}

TEST(ScreenWritesTest, RowsRememberTheirLatestWriteAcrossScrolling) {
    Screen screen;
    EXPECT_EQ(0u, screen.writes());
    screen.move_cursor(3, 1);
    screen.print("a");
    const std::uint64_t first = screen.row_written(3);
    // Zero is kept for a row without a write, which a take passes over.
    EXPECT_GT(first, 0u);
    screen.move_cursor(4, 1);
    screen.put('b');
    EXPECT_GT(screen.row_written(4), first);
    EXPECT_EQ(first, screen.row_written(3));
    EXPECT_EQ(0u, screen.row_written(5));
    screen.rub_out();
    // Rubbing out counts as a write too and gives the row the newest number.
    EXPECT_EQ(screen.writes(), screen.row_written(4));
    screen.move_cursor(25, 1);
    screen.end_line();
    // The scroll moves row 3 to row 2 with its number unchanged, and the new bottom row starts at
    // zero.
    EXPECT_EQ(first, screen.row_written(2));
    EXPECT_EQ(0u, screen.row_written(25));
    const std::uint64_t clears = screen.clears();
    screen.clear();
    EXPECT_EQ(0u, screen.row_written(2));
    EXPECT_EQ(clears + 1, screen.clears());
}

}  // namespace
}  // namespace turfdash
