/*
 * Runs a table of answers through `answered_no`: both accepted letters, then near misses such as a
 * blank on either side, a doubled letter and the empty answer.
 */
#include "game/answers.h"

#include <gtest/gtest.h>

#include <string_view>

namespace turfdash {
namespace {

TEST(AnswersTest, OnlyNOrNAloneSaysNo) {
    struct Case {
        std::string_view answer;
        bool no;
    };
    constexpr Case CASES[] = {
        {"N", true},   {"n", true},   {"", false},  {"no", false}, {"No", false},
        {"N ", false}, {" N", false}, {"Y", false}, {"NN", false}, {"M", false},
    };
    for (const Case& c : CASES) EXPECT_EQ(c.no, answered_no(c.answer)) << '"' << c.answer << '"';
}

}  // namespace
}  // namespace turfdash
