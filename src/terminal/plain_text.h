#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/transcript.h"

namespace turfdash {

// The bytes a plain front end writes for what a listener hears: lines of text and nothing else,
// no escape byte, no cursor move, no colour. The code page's glyphs go out as UTF-8 where the
// locale is UTF-8, else as ASCII look-alikes. A prompt is left open for its answer, whose echo
// follows it on the same line, a character taken back as "\b \b" as a terminal echoes it.
class PlainText {
public:
    explicit PlainText(bool utf8) : utf8_(utf8) {}

    std::string heard(const std::vector<HeardText>& pieces);
    // A told sentence, on a line of its own.
    std::string told(std::string_view words);
    // What ends the output: the line left open, if any, is ended.
    std::string end();

private:
    std::string glyphs(std::string_view cp437) const;
    std::string close_open_line();

    bool utf8_;
    bool line_open_ = false;
};

}  // namespace turfdash
