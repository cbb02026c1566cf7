#include "terminal/error_report.h"

#include "console/screen.h"
#include "season/notes.h"

namespace turfdash {
namespace {

constexpr std::string_view INDENT = "  ";

}  // namespace

std::string error_report(std::string_view problem) {
    const std::string text = "turfdash: " + std::string(problem);
    // Everything after the first line is indented, so it is laid out a little narrower.
    const auto first = wrapped(text, SCREEN_COLUMNS);
    std::string report = first.front() + "\n";
    if (first.size() == 1) return report;
    // The first line is where the text begins; the blank it was broken at goes with it.
    std::string_view rest = std::string_view(text).substr(first.front().size());
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    for (const std::string& line : wrapped(rest, SCREEN_COLUMNS - INDENT.size()))
        report += std::string(INDENT) + line + "\n";
    return report;
}

}  // namespace turfdash
