#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/scan_codes.h"

namespace turfdash {
namespace {

using Keys = std::vector<std::string>;

std::string special(char scan) { return std::string{'\0', scan}; }
const std::string OTHER_KEY = special(scan::OTHER_KEY);

Keys decoded(std::string_view bytes, bool utf8 = true) {
    KeyDecoder decoder(utf8);
    KeyQueue queue;
    decoder.feed(bytes, queue);
    decoder.time_out(queue);
    return Keys(queue.begin(), queue.end());
}

TEST(KeyDecoderTest, BytesBecomeTheGamesKeys) {
    // clang-format off
    const struct {
        std::string bytes;
        Keys keys;
    } cases[] = {
        {"Ab 1", {"A", "b", " ", "1"}},
        {"\r", {"\r"}},
        {"\n", {"\r"}},
        {"\x7f", {"\b"}},
        {"\b", {"\b"}},
        // Control characters are keys of their own; NUL is Ctrl+2, as on a PC keyboard.
        {std::string("\x01\x03\t\x1c\x00z", 6), {"\x01", "\x03", "\t", "\x1c", special(3), "z"}},
        // Typed text in UTF-8 lands as code page 437; a character the code page lacks, or one
        // that is no character at all, is a key with no name.
        {"\xC2\xA3", {"\x9C"}},
        {"\xC3\xA9", {"\x82"}},
        {"\xE2\x82\xAC", {OTHER_KEY}},
        {"Caf\xC3\xA9 \xE2\x82\xAC" "5", {"C", "a", "f", "\x82", " ", OTHER_KEY, "5"}},
        {"\xC2\x85", {OTHER_KEY}},  // a C1 control character
        {"\xFFq", {OTHER_KEY, "q"}},  // not UTF-8 at all
        {"\x80\x80", {OTHER_KEY, OTHER_KEY}},
        {"\xC3q", {OTHER_KEY, "q"}},  // a character broken off
        {"\xE2\x82", {OTHER_KEY}},    // and one left unfinished
        // Cursor keys in both the normal and the application forms, and with modifiers.
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {special('H'), special('P'), special('M'), special('K')}},
        {"\x1bOA\x1bOD", {special('H'), special('K')}},
        {"\x1b[1;5C", {special('M')}},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {special('G'), special('O'), special('G'), special('O')}},
        {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {special('I'), special('Q'), special('R'), special('S')}},
        {"\x1bOP\x1b[15~\x1b[21~\x1b[24~", {special(';'), special('?'), special('D'),
                                            special('\x86')}},
        {"\x1b[[A", {special(';')}},
        {"\x1b[Z", {special('\x0F')}},
        // The numeric keypad in application mode still types digits and Enter.
        {"\x1bOr\x1bOM", {"2", "\r"}},
        // Keys the game has no name for are still key presses.
        {"\x1b[99~", {OTHER_KEY}},
        // However many digits its number has.
        {"\x1b[9999999999999~", {OTHER_KEY}},
        {"\x1b[00000000000000000003~", {special('S')}},
        {"\x1b[2000000000000000000000000001~", {OTHER_KEY}},
        {"\x1b[1;2X\x1bOz\x1b[[G", {OTHER_KEY, OTHER_KEY, OTHER_KEY}},
        {"\x1b[1\x01", {OTHER_KEY, "\x01"}},  // broken off by a control character
        // Reports that are no key press leave nothing behind: a mouse click, pasted text's marks.
        {"\x1b[<0;3;4M\x1b[200~x\x1b[201~", {"x"}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(c.keys, decoded(c.bytes)) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoderTest, WithoutUtf8OnlyAsciiIsTypedAndEveryOtherByteIsAKeyPress) {
    // clang-format off
    EXPECT_EQ((Keys{"a", OTHER_KEY, OTHER_KEY, OTHER_KEY, "b"}), decoded("a\xA3\xC2\xA3" "b", false));
    // clang-format on
}

// A pasted line ends in CR LF, which must not answer the next question with an empty line too.
TEST(KeyDecoderTest, CrLfIsOneEnter) {
    const struct {
        std::string bytes;
        Keys keys;
    } cases[] = {
        {"ab\r\ncd\r\n", {"a", "b", "\r", "c", "d", "\r"}},
        {"\r\r\n", {"\r", "\r"}},
        {"\r\n\n", {"\r", "\r"}},
        {"\n\r", {"\r", "\r"}},
        {"\n\n", {"\r", "\r"}},
        {"\rx\n", {"\r", "x", "\r"}},
        {"\r\x1b[A\n", {"\r", special('H'), "\r"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.keys, decoded(c.bytes)) << testing::PrintToString(c.bytes);
    }

    KeyDecoder decoder;  // a paste read in two pieces, split between the CR and the LF
    KeyQueue keys;
    decoder.feed("Dobbin\r", keys);
    decoder.feed("\nTrigger\r\n", keys);
    EXPECT_EQ(2, std::count(keys.begin(), keys.end(), "\r"));
}

TEST(KeyDecoderTest, LoneEscIsTheEscKeyOnlyOnceTheSequenceTimesOut) {
    KeyDecoder decoder;
    KeyQueue keys;
    decoder.feed("\x1b", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.waiting());
    decoder.time_out(keys);
    EXPECT_EQ((Keys{"\x1b"}), Keys(keys.begin(), keys.end()));
    EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsStillOneKey) {
    const std::string whole = "\x1b[15~\xC2\xA3";
    for (std::size_t split = 1; split < whole.size(); ++split) {
        KeyDecoder decoder;
        KeyQueue keys;
        decoder.feed(whole.substr(0, split), keys);
        decoder.feed(whole.substr(split), keys);
        EXPECT_EQ((Keys{special('?'), "\x9C"}), Keys(keys.begin(), keys.end())) << split;
        EXPECT_FALSE(decoder.waiting());
    }
}

TEST(KeyDecoderTest, EscFollowedByOtherKeysIsEscThenThoseKeys) {
    const struct {
        std::string bytes;
        Keys keys;
    } cases[] = {
        {"\x1bx", {"\x1b", "x"}},
        {"\x1b\x1b", {"\x1b", "\x1b"}},
        {"\x1b\r", {"\x1b", "\r"}},
        // Esc then "[" or "O" typed by hand, with nothing more in time.
        {"\x1b[", {"\x1b", "["}},
        {"\x1bO", {"\x1b", "O"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.keys, decoded(c.bytes)) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoderTest, EndlessSequenceIsOneKeyRatherThanHeld) {
    KeyDecoder decoder;
    KeyQueue keys;
    decoder.feed("\x1b[" + std::string(100, '1'), keys);
    decoder.feed("y", keys);
    EXPECT_EQ((Keys{OTHER_KEY, "y"}), Keys(keys.begin(), keys.end()));
    EXPECT_FALSE(decoder.waiting());
}

}  // namespace
}  // namespace turfdash
