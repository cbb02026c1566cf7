/*
 * Turns a music string into a list of timed notes and rests. parse_music walks the text once from
 * left to right through a MusicReader, which holds the position. Each command either changes the
 * caller's settings or appends an entry worked out from the settings as they stand at that moment,
 * so a command affects only what comes after it. What follows a letter is read in a fixed order:
 * sign, length, dots.
 */
#include "console/music.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

namespace turfdash {
namespace {

constexpr double C_OF_OCTAVE_3 = 528;

// Just intonation above C: {numerator, denominator} for C, C#, D, ... B.
// clang-format off
constexpr std::array<std::array<int, 2>, 12> SCALE = {{
    {1, 1}, {16, 15}, {9, 8}, {19, 16}, {5, 4}, {4, 3},
    {45, 32}, {3, 2}, {8, 5}, {5, 3}, {9, 5}, {15, 8},
}};
// clang-format on

// Semitones above C of the letters A to G.
constexpr std::array<int, 7> LETTER_SEMITONE = {9, 11, 0, 2, 4, 5, 7};

// Clamping a length that was read to 1-64 also keeps zero out of the division in note_seconds.
constexpr int SHORTEST_LENGTH = 64;
constexpr int SLOWEST_TEMPO = 32;
constexpr int FASTEST_TEMPO = 255;

// A cursor over text that it views but does not own, so the text must outlive it. Characters come
// out in upper case, which lets parse_music compare with capitals only.
class MusicReader {
public:
    explicit MusicReader(std::string_view text) : text_(text) {}

    bool done() const { return at_ >= text_.size(); }
    // Has no bounds check: call it only when done() or peek() has shown that a character is left.
    char next() { return upper(text_[at_++]); }
    // The '\0' at the end is no digit, dot, sign or command letter, so loops that peek stop there
    // by themselves.
    char peek() const { return done() ? '\0' : upper(text_[at_]); }

    // The digits must follow at once. In "C 4" the blank ends the read, so the C gets the default
    // length and the 4 is later skipped as unknown.
    std::optional<int> number() {
        if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
        long value = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            // The cap applies at each digit, so a long run of digits is consumed whole without
            // overflowing. It lies above the upper end of each range the callers clamp to.
            value = std::min(value * 10 + (next() - '0'), 100000L);
        }
        return static_cast<int>(value);
    }

    int dots() {
        int count = 0;
        for (; peek() == '.'; next()) ++count;
        return count;
    }

private:
    static char upper(char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Seconds of a 1/length note with `dots` dots at the settings' tempo.
double note_seconds(const MusicSettings& settings, int length, int dots) {
    const double quarter = 60.0 / settings.tempo;
    // Dots add up 1 + 1/2 + 1/4 and so on, which is 2 - 0.5^dots. For "C8.." at tempo 120 that is
    // 0.5 * 4 / 8 * 1.75 = 0.4375 s.
    return quarter * 4.0 / length * (2.0 - std::pow(0.5, dots));
}

int length_in_range(std::optional<int> length, const MusicSettings& settings) {
    return length ? std::clamp(*length, 1, SHORTEST_LENGTH) : settings.length;
}

}  // namespace

double note_frequency(int octave, int semitone) {
    // Division by 12 that rounds down for negatives too, so the SCALE index stays within 0-11. C-
    // is -1, which gives -(12 / 12) = -1 and becomes semitone 11 an octave lower; B# is 12, which
    // becomes semitone 0 an octave higher.
    const int octave_shift = semitone >= 0 ? semitone / 12 : -((11 - semitone) / 12);
    octave += octave_shift;
    semitone -= 12 * octave_shift;
    const auto& ratio = SCALE[static_cast<std::size_t>(semitone)];
    return C_OF_OCTAVE_3 * std::ldexp(1.0, octave - 3) * ratio[0] / ratio[1];
}

std::vector<Note> parse_music(std::string_view music, MusicSettings& settings) {
    std::vector<Note> notes;
    MusicReader reader(music);
    while (!reader.done()) {
        const char command = reader.next();
        if (command >= 'A' && command <= 'G') {
            int semitone = LETTER_SEMITONE[static_cast<std::size_t>(command - 'A')];
            // Only one sign is taken; a second one, as in "C##", is skipped by the main loop as
            // unknown.
            if (reader.peek() == '#' || reader.peek() == '+') {
                reader.next();
                ++semitone;
            } else if (reader.peek() == '-') {
                reader.next();
                --semitone;
            }
            // The length needs a statement of its own: number() and dots() move the same position,
            // and the order in which function arguments are evaluated is not fixed.
            const int length = length_in_range(reader.number(), settings);
            const double seconds = note_seconds(settings, length, reader.dots());
            notes.push_back({note_frequency(settings.octave, semitone), seconds,
                             seconds * settings.articulation});
        } else if (command == 'P') {
            const int length = length_in_range(reader.number(), settings);
            notes.push_back({0, note_seconds(settings, length, reader.dots()), 0});
        } else if (command == 'O') {
            // A letter without digits leaves its setting as it was; L and T do the same.
            if (auto octave = reader.number()) {
                settings.octave = std::clamp(*octave, LOWEST_OCTAVE, HIGHEST_OCTAVE);
            }
        } else if (command == '<') {
            settings.octave = std::max(settings.octave - 1, LOWEST_OCTAVE);
        } else if (command == '>') {
            settings.octave = std::min(settings.octave + 1, HIGHEST_OCTAVE);
        } else if (command == 'L') {
            if (auto length = reader.number()) settings.length = length_in_range(length, settings);
        } else if (command == 'T') {
            if (auto tempo = reader.number()) {
                settings.tempo = std::clamp(*tempo, SLOWEST_TEMPO, FASTEST_TEMPO);
            }
        } else if (command == 'M') {
            // clang-format off
            switch (reader.peek()) {
                case 'B': settings.background = true; break;
                case 'F': settings.background = false; break;
                case 'N': settings.articulation = 7.0 / 8; break;
                case 'L': settings.articulation = 1; break;
                case 'S': settings.articulation = 3.0 / 4; break;
                // The character is left unread, and `continue` goes on with the outer loop, which
                // takes it as a command of its own: "MC" still plays a C.
                default: continue;
            }
            // clang-format on
            reader.next();
        }
    }
    return notes;
}

}  // namespace turfdash
