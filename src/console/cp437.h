#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace turfdash {

// The glyph of a code page 437 byte as UTF-8 (0x00 shows as a blank, 0xD6 as U+2553 and so on).
std::string_view cp437_glyph(std::uint8_t byte);
// A plain-ASCII look-alike of the glyph, for terminals that cannot show Unicode.
char cp437_ascii(std::uint8_t byte);
std::string cp437_to_utf8(std::string_view bytes);
// The CP437 byte that shows a Unicode character, if the code page has it. Control characters
// have none: they are never part of the game's text.
std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point);

// Decodes one UTF-8 sequence from the front of `bytes`; returns the code point and its length,
// or nothing when the sequence is incomplete (length 0) or invalid (length of the bad prefix).
struct Utf8Decoded {
    std::optional<char32_t> code_point;
    std::size_t length = 0;
};
Utf8Decoded decode_utf8(std::string_view bytes);

}  // namespace turfdash
