#pragma once

#include <string>
#include <string_view>

namespace turfdash {

// What the program writes on standard error when it cannot play: "turfdash: " and `problem`,
// broken at blanks into lines that fit an 80-column terminal, the lines after the first
// indented, each ended by a new line.
std::string error_report(std::string_view problem);

}  // namespace turfdash
