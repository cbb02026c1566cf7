#include "console/cp437.h"

#include <array>
#include <unordered_map>

namespace turfdash {
namespace {

// Row by row, sixteen glyphs a row, from byte 0x00 to 0xFF.
// clang-format off
constexpr std::array<std::string_view, 256> GLYPHS = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0",
};
// clang-format on

// ASCII look-alikes of bytes 0x80 to 0xFF, in the same order.
constexpr std::string_view ASCII_HIGH =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-+++++++=+++"
    "++++++h++++#=||="
    "aBgpSsut|TOd8pen"
    "=+><()/=o.. n2# ";

// Bytes 0x80 to 0xFF index this string from 0 to 127, so a dropped or extra look-alike stops the
// build.
static_assert(ASCII_HIGH.size() == 128);

}  // namespace

std::string_view cp437_glyph(std::uint8_t byte) { return GLYPHS[byte]; }

// Printable ASCII stands for itself, 0x00 is a blank, and the other low glyphs and 0x7F become an
// asterisk.
char cp437_ascii(std::uint8_t byte) {
    if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
    if (byte >= 0x80) return ASCII_HIGH[byte - 0x80];
    return byte == 0 ? ' ' : '*';
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    // Only a lower bound, since glyphs outside ASCII take two or three bytes each.
    out.reserve(bytes.size());
    for (char c : bytes) out += cp437_glyph(static_cast<std::uint8_t>(c));
    return out;
}

Utf8Decoded decode_utf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        // A stray continuation byte such as 0x80 lands here and is consumed alone.
        return {std::nullopt, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Length 0 tells KeyDecoder to keep the bytes until more arrive or the wait times out.
        if (i >= bytes.size()) return {std::nullopt, 0};
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        // The offending byte is left out of the length: C3 followed by "q" gives 1, so "q" is
        // still decoded as a key.
        if ((next & 0xC0) != 0x80) return {std::nullopt, i};
        // Each continuation byte adds six bits: C2 A3 gives 2 << 6 | 0x23 = 0xA3, the pound sign.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point) {
    if (code_point < 0x20 || code_point == 0x7F) return std::nullopt;
    if (code_point < 0x7F) return static_cast<std::uint8_t>(code_point);
    // Built on the first call that gets past ASCII, then reused.
    static const std::unordered_map<char32_t, std::uint8_t> reverse = [] {
        std::unordered_map<char32_t, std::uint8_t> map;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            if (auto decoded = decode_utf8(GLYPHS[byte]); decoded.code_point)
                map.emplace(*decoded.code_point, static_cast<std::uint8_t>(byte));
        }
        return map;
    }();
    auto found = reverse.find(code_point);
    // Glyphs of bytes below 0x20, such as the card suits, also end here, because the map starts at
    // 0x80.
    if (found == reverse.end()) return std::nullopt;
    return found->second;
}

}  // namespace turfdash
