// Writes every glyph of the code page, as the game's screen shows them, to the file it is given
// as UTF-8 text: the characters the page's font must hold.
#include <cstdio>

#include "console/cp437.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp437_glyphs OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string_view glyph = turfdash::cp437_glyph(static_cast<std::uint8_t>(byte));
        std::fwrite(glyph.data(), 1, glyph.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
