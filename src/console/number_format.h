#pragma once

#include <string>
#include <string_view>

namespace turfdash {

// The game's number form: a blank (or "-"), the value in at most seven significant digits with
// no trailing zeros after the point. `print_number` adds one trailing blank to this.
std::string number_text(double value);

// Formats `value` by a picture such as "\x9C ##,###", "\x9C ###,###" or "####": the text before
// the first '#' is kept, the value is rounded to a whole number and right-aligned in the width of
// the '#'/',' run, with commas between thousands when the run holds one. A value too wide for the
// field is printed whole after a "%".
std::string format_using(std::string_view picture, double value);

}  // namespace turfdash
