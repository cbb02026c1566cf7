/*
 * Checks parse_music by what it returns, the frequencies and times of the notes, and by the
 * settings it leaves behind. The table tests give each string fresh MusicSettings, so no row can
 * influence another. The carry-over test does the opposite and passes one settings object through
 * three strings.
 */
#include "console/music.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace turfdash {
namespace {

std::vector<double> frequencies(std::string_view music) {
    MusicSettings settings;
    std::vector<double> result;
    for (const Note& note : parse_music(music, settings)) result.push_back(note.frequency);
    return result;
}

// Expected values follow from 528 Hz and the scale's ratios: C# is 528 * 16 / 15 = 563.2, and D-
// lands on the same semitone. B of octave 6 is 528 * 8 * 15 / 8 = 7920. A rest counts as an entry
// of 0 Hz.
TEST(MusicString, NotesSoundAtTheFrequenciesOfTheScale) {
    // clang-format off
    const struct {
        const char* music;
        std::vector<double> hertz;
    } cases[] = {
        {"O3CDD#EF", {528, 594, 627, 660, 704}},
        {"o3c d d# e f", {528, 594, 627, 660, 704}},
        {"O3C#D-D+E-E+F#GG#AA#B",
         {563.2, 563.2, 627, 627, 704, 742.5, 792, 844.8, 880, 950.4, 990}},
        {"C", {1056}},                      // octave 4 until told otherwise
        {"O2CO0CO6B", {264, 66, 7920}},
        {"O3B#C-", {1056, 495}},            // a sharp B is the next C, a flat C the last B
        {"O3<C>>C", {264, 1056}},
        {"O0<CO6>C", {66, 4224}},           // < and > stop at the lowest and highest octave
        {"O9CO3", {4224}},                  // octave numbers out of range go to the nearest end
        {"O3CP4C", {528, 0, 528}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::vector<double> heard = frequencies(c.music);
        // Stops the test on a wrong count, so the loop below cannot index past the end of the
        // expected list.
        ASSERT_EQ(c.hertz.size(), heard.size()) << c.music;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            // Ratios such as 16/15 have no exact binary value, hence the small tolerance.
            EXPECT_NEAR(c.hertz[i], heard[i], 1e-9) << c.music << " note " << i + 1;
        }
    }
}

// A quarter lasts 60 / 120 = 0.5 s and by default sounds for 7/8 of that, 0.4375 s. "D#8" shows
// that the length is read after the sign. "C0" and "C99" are brought to lengths 1 and 64, and "T1"
// to tempo 32, so its quarter lasts 60 / 32 = 1.875 s.
TEST(MusicString, LengthsAtOneHundredAndTwentyQuartersAMinute) {
    // clang-format off
    const struct {
        const char* music;
        double seconds;
        double sounding;
    } cases[] = {
        {"C", 0.5, 0.4375},          {"C4", 0.5, 0.4375},       {"C8", 0.25, 0.21875},
        {"D#8", 0.25, 0.21875},      {"C6", 1.0 / 3, 7.0 / 24}, {"F5", 0.4, 0.35},
        {"C1", 2, 1.75},             {"C64", 2.0 / 64, 1.75 / 64},
        {"C4.", 0.75, 0.65625},      {"C8..", 0.4375, 0.3828125},
        {"P16", 0.125, 0},           {"P32", 0.0625, 0},        {"P", 0.5, 0},
        {"L8C", 0.25, 0.21875},      {"L8P", 0.25, 0},          {"L8C2", 1, 0.875},
        {"T60C", 1, 0.875},          {"T240C8", 0.125, 0.109375},
        {"MLC", 0.5, 0.5},           {"MSC", 0.5, 0.375},       {"MLMNC", 0.5, 0.4375},
        {"C0", 2, 1.75},             {"C99", 2.0 / 64, 1.75 / 64},
        {"T1C", 60.0 / 32, 60.0 / 32 * 7 / 8},
    };
    // clang-format on
    for (const auto& c : cases) {
        MusicSettings settings;
        const std::vector<Note> notes = parse_music(c.music, settings);
        ASSERT_EQ(1u, notes.size()) << c.music;
        EXPECT_DOUBLE_EQ(c.seconds, notes[0].seconds) << c.music;
        EXPECT_DOUBLE_EQ(c.sounding, notes[0].sounding_seconds) << c.music;
    }
}

TEST(MusicString, SettingsCarryOverToTheNextString) {
    MusicSettings settings;
    // Commands alone yield no notes but still change the settings.
    EXPECT_TRUE(parse_music("MBO3L8T60MS", settings).empty());
    const std::vector<Note> next = parse_music("C", settings);
    ASSERT_EQ(1u, next.size());
    EXPECT_DOUBLE_EQ(528, next[0].frequency);
    // An eighth at 60 quarters a minute is 1 / 2 = 0.5 s, and staccato sounds for 3/4 of it, 0.375
    // s.
    EXPECT_DOUBLE_EQ(0.5, next[0].seconds);
    EXPECT_DOUBLE_EQ(0.375, next[0].sounding_seconds);
    EXPECT_TRUE(settings.background);

    parse_music("MFO2", settings);
    EXPECT_FALSE(settings.background);
    EXPECT_EQ(2, settings.octave);
    // The last string named only mode and octave, so length and tempo still hold what the first
    // one set.
    EXPECT_EQ(8, settings.length);
    EXPECT_EQ(60, settings.tempo);
}

TEST(MusicString, UnknownCommandsAndLoneLettersAreSkipped) {
    MusicSettings settings;
    // Z is no mode letter, so it is left for the main loop, which skips it. O, L and T each lack a
    // number right behind them, so octave, length and tempo stay at 3, 4 and 120.
    const std::vector<Note> notes = parse_music("O3X?C MZ D O L T", settings);
    ASSERT_EQ(2u, notes.size());
    EXPECT_DOUBLE_EQ(528, notes[0].frequency);
    EXPECT_DOUBLE_EQ(594, notes[1].frequency);
    EXPECT_EQ(3, settings.octave);
    EXPECT_EQ(4, settings.length);
    EXPECT_EQ(120, settings.tempo);
    EXPECT_FALSE(settings.background);
}

}  // namespace
}  // namespace turfdash
