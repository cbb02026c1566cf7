/*
 * Checks number_text and format_using against tables of values and expected texts. A failing row
 * reports its value.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

namespace turfdash {
namespace {

// 9999999 is the last whole number written as plain digits; 12345678 is past the limit and gets an
// exponent. Negative zero takes the blank, not a minus.
TEST(NumberFormatTest, NumberText) {
    // clang-format off
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0"},          {1, " 1"},           {-3, "-3"},          {2.02, " 2.02"},
        {45000, " 45000"},  {1998, " 1998"},     {9999999, " 9999999"}, {2.5, " 2.5"},
        {1.0 / 3, " 0.3333333"}, {123456.78, " 123456.8"}, {-0.0, " 0"},
        {12345678, " 1.234568E+07"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(c.text, number_text(c.value)) << c.value;
}

// In "##,###" 99999 fills all six columns, while 123456 needs seven with its comma and gets the
// "%". The blank after \x9C also ends the escape, which would otherwise take in any hex digits
// that follow.
TEST(NumberFormatTest, PrintUsing) {
    const struct {
        const char* picture;
        double value;
        const char* text;
    } cases[] = {
        {"\x9C ##,###", 1500, "\x9C  1,500"},
        {"\x9C ##,###", 0, "\x9C      0"},
        {"\x9C ##,###", 99999, "\x9C 99,999"},
        {"\x9C ##,###", 123456, "\x9C %123,456"},
        {"\x9C ###,###", 123456, "\x9C 123,456"},
        {"\x9C ###,###", 1000000, "\x9C %1,000,000"},
        {"\x9C ###,###", 1, "\x9C       1"},
        {"####", 1993, "1993"},
        {"####", 12345, "%12345"},
        {"####", 7, "   7"},
        {"\x9C ##,###", 1499.5, "\x9C  1,500"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, format_using(c.picture, c.value)) << c.value;
}

}  // namespace
}  // namespace turfdash
