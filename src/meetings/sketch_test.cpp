#include "meetings/sketch.h"

#include <gtest/gtest.h>

#include "scripted_game.h"

namespace turfdash {
namespace {

constexpr SketchLine TABLE[] = {
    {.sketch = 1,
     .colour = 10,
     .text = "",
     .value = SketchValue::first_runner_name,
     .text_after = " is looking good"},
    {.sketch = 2, .colour = 10, .text = "A", .ends_line = false},
    {.sketch = 2, .colour = 9, .text = "B", .then = SketchThen::line_pause},
};

TEST(SketchPlayerTest, FirstRunnerBeforeAnyRaceHadRunnersIsNamelessNotMissing) {
    ScriptedGame play;
    play_sketch(play.game, TABLE, 1);
    EXPECT_EQ(" is looking good", play.row(1));
    play.state.runners[1].horse = 7;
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
    EXPECT_EQ(2, sketch_count(TABLE));
}

}  // namespace
}  // namespace turfdash
