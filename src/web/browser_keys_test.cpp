/*
 * Checks the translation of browser key names into the game's keys. The first test uses the
 * terminal's KeyDecoder as the reference, feeding it the bytes a terminal sends for the same key
 * and expecting equal results. The others cover what the two do not share: keys that fall back to
 * OTHER_KEY, and names that give no key at all.
 */
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include "console/key_decoder.h"

namespace turfdash {
namespace {

// Built from a list of two characters, since a string made from a literal would end at the leading
// null.
std::string special(char scan) { return std::string{'\0', scan}; }

// The key the terminal gives for the bytes it is sent.
std::string terminal_key(std::string_view bytes) {
    // The time-out settles input that could still be the start of a longer sequence, such as a
    // lone "\x1b". Anything but exactly one key gives a text like "(2 keys)", which matches no
    // expected key.
    KeyDecoder decoder;
    KeyQueue keys;
    decoder.feed(bytes, keys);
    decoder.time_out(keys);
    return keys.size() == 1 ? keys.front() : "(" + std::to_string(keys.size()) + " keys)";
}

TEST(BrowserKeys, EveryKeyBothFrontEndsKnowIsTheSameKeyInBoth) {
    // clang-format off
    const struct {
        std::string_view browser;
        std::string_view terminal;
    } cases[] = {
        {"a", "a"},           {"Z", "Z"},           {" ", " "},           {"7", "7"},
        {"£", "\xC2\xA3"},    {"é", "\xC3\xA9"},    {"½", "\xC2\xBD"},    {"Enter", "\r"},
        {"Backspace", "\x7f"}, {"Escape", "\x1b"},  {"ArrowUp", "\x1b[A"}, {"ArrowDown", "\x1b[B"},
        {"ArrowRight", "\x1b[C"}, {"ArrowLeft", "\x1b[D"}, {"Home", "\x1b[H"}, {"End", "\x1b[F"},
        {"Insert", "\x1b[2~"}, {"Delete", "\x1b[3~"}, {"PageUp", "\x1b[5~"}, {"PageDown", "\x1b[6~"},
        {"F1", "\x1bOP"},     {"F4", "\x1bOS"},     {"F5", "\x1b[15~"},   {"F6", "\x1b[17~"},
        {"F10", "\x1b[21~"},  {"F11", "\x1b[23~"},  {"F12", "\x1b[24~"},  {"Tab", "\t"},
        // What a paste brings: control characters as they are, a character the code page lacks
        {"\t", "\t"},        {"\x01", "\x01"},      {"€", "\xE2\x82\xAC"}, {"😀", "\xF0\x9F\x98\x80"},
    };
    // clang-format on
    for (const auto& [browser, terminal] : cases) {
        // An optional without a value never equals a string, so a name wrongly taken for a
        // modifier fails here too.
        EXPECT_EQ(game_key(browser), terminal_key(terminal)) << browser;
    }
}

TEST(BrowserKeys, KeysWithoutACharacterOfTheCodePageAreSpecialKeys) {
    const struct {
        std::string_view browser;
        std::string key;
    } cases[] = {
        {"€", special(scan::OTHER_KEY)},  // a character the code page lacks
        {"ContextMenu", special(scan::OTHER_KEY)},
        {"Pause", special(scan::OTHER_KEY)},
        {"AudioVolumeUp", special(scan::OTHER_KEY)},
        {"F13", special(scan::OTHER_KEY)},
    };
    for (const auto& [browser, key] : cases) {
        const std::optional<std::string> got = game_key(browser);
        // Has to stop the test, because the lines below read the value.
        ASSERT_TRUE(got.has_value()) << browser;
        EXPECT_EQ(key, *got) << browser;
        // A null byte and the scan code.
        EXPECT_EQ(2u, got->size()) << browser;
    }
}

TEST(BrowserKeys, ModifiersOnTheirOwnAndDeadKeysAreNoKeyPress) {
    for (std::string_view browser :
         {"", "Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "Dead"}) {
        EXPECT_EQ(std::nullopt, game_key(browser)) << browser;
    }
}

}  // namespace
}  // namespace turfdash
