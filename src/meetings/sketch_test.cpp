/*
 * Checks play_sketch and sketch_count, first against a small table of its own and then against the
 * real sketch tables of three meetings. Each test plays a sketch on a scripted console and reads
 * back the rows, colours and elapsed ticks. The midnight cases depend on the clock being set just
 * before the day ends, so that the pause inside the sketch crosses it.
 */
#include "meetings/sketch.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "meetings/national_meeting.h"
#include "meetings/ordinary_meeting.h"
#include "meetings/trophy_meeting.h"
#include "scripted_game.h"

namespace turfdash {
namespace {

// clang-format off
constexpr SketchLine TABLE[] = {
    {.sketch = 1, .colour = 10, .text = "", .value = SketchValue::first_runner_name,
     .text_after = " is looking good"},
    {.sketch = 2, .colour = 10, .text = "A", .ends_line = false},
    {.sketch = 2, .colour = 9, .text = "B", .then = SketchThen::line_pause},
};
// clang-format on

TEST(SketchPlayerTest, FirstRunnerBeforeAnyRaceHadRunnersIsNamelessNotMissing) {
    ScriptedGame play;
    play_sketch(play.game, TABLE, 1);
    EXPECT_EQ(" is looking good", play.row(1));
    play.state.runners[1].horse = 7;
    // Each play ends its line, so the second one lands on row 2, now with the name of horse 7 in
    // front.
    play_sketch(play.game, TABLE, 1);
    EXPECT_EQ("Party Politics is looking good", play.row(2));
}

TEST(SketchPlayerTest, LinesKeepTheirColoursLineEndsAndPauses) {
    ScriptedGame play;
    play_sketch(play.game, TABLE, 2);
    EXPECT_EQ("AB", play.row(1));
    EXPECT_EQ(10, play.colour(1, 1));
    EXPECT_EQ(9, play.colour(1, 2));
    EXPECT_EQ(30, play.backend.ticks_elapsed());
    // sketch_count returns the highest sketch number, so the three entries of TABLE count as 2.
    EXPECT_EQ(2, sketch_count(TABLE));
}

// Midnight strikes in the pause after a sketch's first line: "Timing Error! Game continues." is
// printed in red, and the next line keeps that red unless its colour differs from the line
// before it.
TEST(SketchPlayerTest, LineAfterATimingErrorStaysRedUnlessItHasAColourOfItsOwn) {
    const struct {
        const char* meeting;
        std::span<const SketchLine> table;
        int sketch;
        std::string_view next_line;
        // The colour expected at the start of next_line: 4 is the red left by the message, any
        // other value is the line's own colour.
        int colour;
    } cases[] = {
        {"ordinary", ORDINARY_SKETCHES, 3, "OSK:ARgH!", 4},
        {"ordinary", ORDINARY_SKETCHES, 11, "I still do.", 4},
        {"ordinary", ORDINARY_SKETCHES, 2, "TAVIN CRANDEL:Yep!", 9},
        {"trophy", TROPHY_SKETCHES, 8, " _ but I can't see the Gentleman's anywhere.", 4},
        {"trophy", TROPHY_SKETCHES, 5, " well it couldn't get much worse could it?", 4},
        {"national", NATIONAL_SKETCHES, 2, "Hey who's that squirt running onto the track?!", 4},
        {"national", NATIONAL_SKETCHES, 7, "OLD MacDONALD: Get away wi' ye-ye stupid taviny boy!!",
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meeting << " sketch " << c.sketch);
        ScriptedGame play;
        // The first line's pause lasts 30 ticks, so starting 5 ticks before the end of the day
        // makes midnight fall inside it.
        play.backend.set_tick(TICKS_PER_DAY - 5);
        play.console.set_colour(LIGHT_GREEN);
        play_sketch(play.game, c.table, c.sketch);
        ASSERT_EQ("Timing Error! Game continues.", play.row(2));
        EXPECT_EQ(c.next_line, play.row(3));
        EXPECT_EQ(c.colour, play.colour(3, 1));
    }
}

}  // namespace
}  // namespace turfdash
