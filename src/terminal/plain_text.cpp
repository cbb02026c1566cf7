#include "terminal/plain_text.h"

#include "console/cp437.h"

namespace turfdash {

std::string PlainText::glyphs(std::string_view cp437) const {
    if (utf8_) return cp437_to_utf8(cp437);
    std::string ascii;
    for (char c : cp437) ascii += cp437_ascii(static_cast<std::uint8_t>(c));
    return ascii;
}

std::string PlainText::close_open_line() {
    if (!line_open_) return "";
    line_open_ = false;
    return "\n";
}

std::string PlainText::heard(const std::vector<HeardText>& pieces) {
    std::string out;
    // The transcript ends a prompt's line before anything else is heard, so every piece goes
    // on from where the last one left off.
    for (const HeardText& piece : pieces) {
        for (int i = 0; i < piece.rubbed_out; ++i) out += "\b \b";
        out += glyphs(piece.text);
        if (piece.ends_line) out += '\n';
        line_open_ = !piece.ends_line;
    }
    return out;
}

std::string PlainText::told(std::string_view words) {
    return close_open_line() + glyphs(words) + '\n';
}

std::string PlainText::end() { return close_open_line(); }

}  // namespace turfdash
