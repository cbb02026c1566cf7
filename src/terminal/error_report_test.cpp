/*
 * Compares whole reports with the exact text expected, then measures each line against the
 * terminal's width.
 */
#include "terminal/error_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace turfdash {
namespace {

TEST(ErrorReport, FitsEightyColumnsIndentingWhatRunsOn) {
    // The path has 148 characters and no blank, so it must be cut: 78 fit beside the two-column
    // indent, and the other 70 go on the next line with the colon.
    const std::string long_path = "/home/" + std::string(120, 'x') + "/.local/share/turfdash";
    // In the last case the prefix of 10 and the 70 letters fill the first line exactly, so end
    // moves down and its blank is dropped.
    const struct {
        std::string problem;
        std::string report;
    } cases[] = {
        {"unknown option '-x'; try 'turfdash --help'",
         "turfdash: unknown option '-x'; try 'turfdash --help'\n"},
        {"cannot make the directory /home/ann/.local/share/turfdash/records/of/this/game: "
         "Permission denied",
         "turfdash: cannot make the directory\n"
         "  /home/ann/.local/share/turfdash/records/of/this/game: Permission denied\n"},
        {"cannot make the directory " + long_path + ": Permission denied",
         "turfdash: cannot make the directory\n  " + long_path.substr(0, 78) + "\n  " +
             long_path.substr(78) + ":\n  Permission denied\n"},
        {std::string(70, 'y') + " end", "turfdash: " + std::string(70, 'y') + "\n  end\n"},
    };
    for (const auto& c : cases) {
        const std::string report = error_report(c.problem);
        EXPECT_EQ(c.report, report);
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
}

}  // namespace
}  // namespace turfdash
