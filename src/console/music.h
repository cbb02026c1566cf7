#pragma once

#include <string_view>
#include <vector>

namespace turfdash {

// One entry of the tone generator's queue: a note, a rest or a tone. A note sounds for the first
// `sounding_seconds` of its `seconds` and is silent for the rest; a rest has frequency 0.
struct Note {
    double frequency = 0;
    double seconds = 0;
    double sounding_seconds = 0;
};

// What a music string leaves behind for the next one: octave, default length, tempo,
// articulation and mode all carry over between calls.
struct MusicSettings {
    int octave = 4;
    int length = 4;   // 1/n of a whole note
    int tempo = 120;  // quarter notes a minute
    double articulation = 7.0 / 8;
    bool background = false;
};

inline constexpr int LOWEST_OCTAVE = 0;
inline constexpr int HIGHEST_OCTAVE = 6;

// The frequency of a note in an octave, `semitone` counting from C (0) to B (11). The scale is
// just intonation on C = 528 Hz in octave 3 (ratios 1, 16/15, 9/8, 19/16, 5/4, 4/3, 45/32, 3/2,
// 8/5, 5/3, 9/5, 15/8, D# taken as the 19th harmonic), so C, D, D#, E, F, A of octave 3 are 528,
// 594, 627, 660, 704 and 880 Hz; each octave doubles them. A semitone outside 0-11 moves into the
// next octave up or down (B# is the C above, C- the B below).
double note_frequency(int octave, int semitone);

// Reads a music string and returns its notes and rests in order, updating `settings` as its
// commands go. Letters may be either case; blanks and anything unknown are skipped.
//   MB / MF      play in the background (queue and go on) / in the foreground (wait)
//   MN ML MS     notes sound for 7/8 of their length (normal), all of it (legato), 3/4 (staccato)
//   O n  < >     octave n (0-6), one octave down, one up
//   L n          default length 1/n of a whole note (1-64)
//   T n          tempo, quarter notes a minute (32-255)
//   A to G       a note, then "#" or "+" for sharp or "-" for flat, then an optional length n
//   P n          a rest of 1/n
// A length may be followed by dots, each adding half as much again; a missing length is the
// default length. Numbers out of range are brought to the nearest end of their range.
std::vector<Note> parse_music(std::string_view music, MusicSettings& settings);

}  // namespace turfdash
