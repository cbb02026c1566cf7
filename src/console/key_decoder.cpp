#include "console/key_decoder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/scan_codes.h"

namespace turfdash {
namespace {

constexpr char ESC = '\x1b';
// Longer than any key sequence a terminal sends: an unfinished one this long is noise.
constexpr std::size_t LONGEST_SEQUENCE = 32;

using namespace scan;

bool within(char c, int low, int high) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte >= low && byte <= high;
}

// What one escape sequence at the front of the input decodes to. A length of 0 means the
// sequence is unfinished; an empty key means it is complete but is no key press at all.
struct Decoded {
    std::size_t length = 0;
    std::string key;
};

// clang-format off
std::string arrow_or_edit_key(char final) {
    switch (final) {
        case 'A': case 'a': return special_key(UP);
        case 'B': case 'b': return special_key(DOWN);
        case 'C': case 'c': return special_key(RIGHT);
        case 'D': case 'd': return special_key(LEFT);
        case 'H': return special_key(HOME);
        case 'F': return special_key(END);
        case 'P': case 'Q': case 'R': case 'S': return function_key(1 + final - 'P');
        default: return special_key(OTHER_KEY);
    }
}

// "ESC [ n ~" keys, numbered as the VT220 numbers them.
std::string numbered_key(int number) {
    switch (number) {
        case 1: case 7: return special_key(HOME);
        case 2: return special_key(INSERT);
        case 3: return special_key(DELETE);
        case 4: case 8: return special_key(END);
        case 5: return special_key(PAGE_UP);
        case 6: return special_key(PAGE_DOWN);
        case 23: return special_key(F11);
        case 24: return special_key(F12);
        case 200: case 201: return "";  // the marks a terminal may put around pasted text
        default: break;
    }
    // clang-format on
    if (number >= 11 && number <= 15) return function_key(1 + number - 11);
    if (number >= 17 && number <= 21) return function_key(6 + number - 17);
    return special_key(OTHER_KEY);
}

std::string csi_key(std::string_view parameters, char final) {
    // Private sequences (mouse reports and the like) are never keys.
    if (!parameters.empty() && within(parameters.front(), '<', '?')) return "";
    if (final == 'Z') return special_key(SHIFT_TAB);
    if (final != '~') return arrow_or_edit_key(final);
    // Any count of digits is read safely: a number past every key's number stays there.
    constexpr int BEYOND_EVERY_KEY = 1000;
    int number = 0;
    for (char c : parameters) {
        if (!within(c, '0', '9')) break;
        number = std::min(number * 10 + (c - '0'), BEYOND_EVERY_KEY);
    }
    return numbered_key(number);
}

Decoded decode_csi(std::string_view s) {
    if (s.size() < 3) return {};
    if (s[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
        if (s.size() < 4) return {};
        if (within(s[3], 'A', 'E')) return {4, function_key(1 + s[3] - 'A')};
        return {4, special_key(OTHER_KEY)};
    }
    std::size_t end = 2;
    while (end < s.size() && within(s[end], 0x30, 0x3F)) ++end;  // parameters
    while (end < s.size() && within(s[end], 0x20, 0x2F)) ++end;  // intermediates
    // Too long to be a key, or broken off by a byte that has no place in it: what came so far
    // is one key press nobody can name.
    if (end == s.size()) {
        return end >= LONGEST_SEQUENCE ? Decoded{end, special_key(OTHER_KEY)} : Decoded{};
    }
    if (!within(s[end], 0x40, 0x7E)) return {end, special_key(OTHER_KEY)};
    return {end + 1, csi_key(s.substr(2, end - 2), s[end])};
}

// "ESC O x": cursor and function keys in application mode, and the numeric keypad.
Decoded decode_ss3(std::string_view s) {
    if (s.size() < 3) return {};
    const char c = s[2];
    if (!within(c, 0x40, 0x7E)) return {1, std::string(1, ESC)};
    if (c == 'M') return {3, "\r"};
    if (c == 'X') return {3, "="};
    if (within(c, 'j', 'y')) return {3, std::string(1, "*+,-./0123456789"[c - 'j'])};
    return {3, arrow_or_edit_key(c)};
}

Decoded decode_escape(std::string_view s) {
    if (s.size() < 2) return {};
    if (s[1] == '[') return decode_csi(s);
    if (s[1] == 'O') return decode_ss3(s);
    // Esc followed by anything else (or Alt with a key) is the Esc key; the rest follows.
    return {1, std::string(1, ESC)};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, KeyQueue& keys) {
    pending_.append(bytes);
    decode(keys, false);
}

void KeyDecoder::time_out(KeyQueue& keys) { decode(keys, true); }

void KeyDecoder::decode(KeyQueue& keys, bool timed_out) {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const std::string_view rest = std::string_view(pending_).substr(done);
        const auto byte = static_cast<std::uint8_t>(rest[0]);
        std::size_t length = 1;
        // CR LF, the line end of pasted text, is one Enter; so is a CR or an LF alone.
        const bool after_cr = std::exchange(after_cr_, false);
        if (byte == ESC) {
            Decoded decoded = decode_escape(rest);
            if (decoded.length == 0) {
                if (!timed_out) break;
                decoded = {1, std::string(1, ESC)};
            }
            length = decoded.length;
            if (!decoded.key.empty()) keys.push_back(std::move(decoded.key));
        } else if (byte >= 0x80) {
            // A character the code page has is typed; any other, a character broken off and a
            // byte that is not UTF-8 at all are each one key that types nothing.
            std::optional<std::uint8_t> glyph;
            if (utf8_) {
                const Utf8Decoded decoded = decode_utf8(rest);
                if (decoded.length == 0) {
                    if (!timed_out) break;
                    length = rest.size();
                } else {
                    length = decoded.length;
                    if (decoded.code_point) glyph = cp437_from_unicode(*decoded.code_point);
                }
            }
            keys.push_back(glyph ? std::string(1, static_cast<char>(*glyph))
                                 : special_key(OTHER_KEY));
        } else if (byte == '\r') {
            keys.push_back("\r");
            after_cr_ = true;
        } else if (byte == '\n') {
            if (!after_cr) keys.push_back("\r");
        } else if (byte == 0x7F || byte == '\b') {
            keys.push_back("\b");
        } else if (byte == 0x00) {
            keys.push_back(special_key(CTRL_2));
        } else {
            // Printable characters, and control characters such as Tab and Ctrl+letters as
            // their own bytes: line input types none of those.
            keys.emplace_back(1, static_cast<char>(byte));
        }
        done += length;
    }
    pending_.erase(0, done);
}

}  // namespace turfdash
