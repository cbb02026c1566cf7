#include "web/browser_keys.h"

#include <array>
#include <utility>

#include "console/cp437.h"
#include "console/scan_codes.h"

namespace turfdash {
namespace {

using NamedKey = std::pair<std::string_view, char>;

// The browser's names of the PC's special keys, with their scan codes.
// clang-format off
constexpr std::array<NamedKey, 22> SPECIAL_KEYS = {{
    {"F1", scan::F1},           {"F2", scan::F1 + 1},        {"F3", scan::F1 + 2},
    {"F4", scan::F1 + 3},       {"F5", scan::F1 + 4},        {"F6", scan::F1 + 5},
    {"F7", scan::F1 + 6},       {"F8", scan::F1 + 7},        {"F9", scan::F1 + 8},
    {"F10", scan::F10},         {"F11", scan::F11},          {"F12", scan::F12},
    {"Home", scan::HOME},       {"End", scan::END},          {"Insert", scan::INSERT},
    {"Delete", scan::DELETE},   {"PageUp", scan::PAGE_UP},   {"PageDown", scan::PAGE_DOWN},
    {"ArrowUp", scan::UP},      {"ArrowDown", scan::DOWN},   {"ArrowLeft", scan::LEFT},
    {"ArrowRight", scan::RIGHT},
}};
// clang-format on

// Keys that only change what another key means, or start a character still to come.
// clang-format off
constexpr std::array<std::string_view, 17> NO_KEY_PRESS = {
    "Shift", "Control", "Alt",  "AltGraph", "Meta",   "OS",     "Hyper",      "Super", "Fn",
    "FnLock", "CapsLock", "NumLock", "ScrollLock", "Symbol", "SymbolLock", "Dead", "Process",
};
// clang-format on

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
        if (name == browser_key) return special_key(scan);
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
    return special_key(scan::OTHER_KEY);
}

}  // namespace turfdash
