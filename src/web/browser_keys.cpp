#include "web/browser_keys.h"

#include <array>
#include <utility>

#include "console/cp437.h"

namespace turfdash {
namespace {

using NamedKey = std::pair<std::string_view, char>;

// The browser's names of the PC's special keys, with their scan codes.
constexpr std::array<NamedKey, 22> SPECIAL_KEYS = {{
    {"F1", 0x3B},       {"F2", 0x3C},         {"F3", 0x3D},
    {"F4", 0x3E},        {"F5", 0x3F},       {"F6", 0x40},         {"F7", 0x41},
    {"F8", 0x42},        {"F9", 0x43},       {"F10", 0x44},        {"Home", 0x47},
    {"ArrowUp", 0x48},   {"PageUp", 0x49},   {"ArrowLeft", 0x4B},  {"ArrowRight", 0x4D},
    {"End", 0x4F},       {"ArrowDown", 0x50}, {"PageDown", 0x51},  {"Insert", 0x52},
    {"Delete", 0x53},    {"F11", static_cast<char>(0x85)}, {"F12", static_cast<char>(0x86)},
}};

// Keys that only change what another key means, or start a character still to come.
constexpr std::array<std::string_view, 17> NO_KEY_PRESS = {
    "Shift", "Control", "Alt",  "AltGraph", "Meta",   "OS",     "Hyper",      "Super", "Fn",
    "FnLock", "CapsLock", "NumLock", "ScrollLock", "Symbol", "SymbolLock", "Dead", "Process",
};

std::string special(char scan) { return std::string{'\0', scan}; }

bool is_one_of(std::string_view key, auto const& names) {
    for (std::string_view name : names) {
        if (name == key) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> game_key(std::string_view browser_key) {
    if (browser_key.empty() || is_one_of(browser_key, NO_KEY_PRESS)) return std::nullopt;
    if (browser_key == "Enter") return "\r";
    if (browser_key == "Backspace") return "\b";
    if (browser_key == "Escape") return "\x1b";
    if (browser_key == "Tab") return "\t";
    for (const auto& [name, scan] : SPECIAL_KEYS) {
        if (name == browser_key) return special(scan);
    }
    // One character: its byte in the code page, when the code page has it; a control character
    // (from pasted text) as its own byte, as the terminal gives it.
    const Utf8Decoded decoded = decode_utf8(browser_key);
    if (decoded.code_point && decoded.length == browser_key.size()) {
        if (*decoded.code_point == 0x7F) return "\b";
        if (*decoded.code_point > 0 && *decoded.code_point < 0x20)
            return std::string(1, static_cast<char>(*decoded.code_point));
        if (const auto glyph = cp437_from_unicode(*decoded.code_point))
            return std::string(1, static_cast<char>(*glyph));
    }
    return special(OTHER_KEY_SCAN);
}

}  // namespace turfdash
