/*
 * Turns numbers into the text the game prints, in two ways. number_text chooses whole digits, an
 * exponent or decimals by the size of the value and puts a sign column in front. format_using
 * rounds to a whole number and fits it into the '#' field of a picture. Neither keeps any state
 * between calls.
 */
#include "console/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace turfdash {
namespace {

constexpr int SIGNIFICANT_DIGITS = 7;

// Zeros count only after a point, so text without one stays as it is. "2.500000" becomes "2.5",
// and "2.000000" loses its point as well.
void strip_trailing_zeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
}

// Expects a value without its sign, which number_text adds.
std::string magnitude_text(double magnitude) {
    char buffer[64];
    // Whole numbers below ten million, nearly every number the game prints, are their digits.
    if (magnitude < 1e7 && magnitude == std::floor(magnitude)) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(magnitude));
        return std::string(buffer, end.ptr);
    }
    if (magnitude >= 1e7) {
        // The precision counts only digits after the point, hence one less than seven: 12345678
        // gives 1.234568E+07.
        std::snprintf(buffer, sizeof buffer, "%.*E", SIGNIFICANT_DIGITS - 1, magnitude);
        std::string text = buffer;
        const auto exponent = text.find('E');
        // The exponent is set aside before stripping.
        std::string mantissa = text.substr(0, exponent);
        strip_trailing_zeros(mantissa);
        return mantissa + text.substr(exponent);
    }
    if (magnitude == 0) return "0";
    // 123456.78 has 6 digits before the point, which leaves 1 decimal: 123456.8. For 0.05 the
    // count is -1, which gives 8 decimals, so zeros right after the point do not use up
    // significant digits.
    const int whole_digits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(0, SIGNIFICANT_DIGITS - whole_digits);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
    std::string text = buffer;
    strip_trailing_zeros(text);
    return text;
}

std::string grouped(long long whole, bool with_commas) {
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    if (with_commas) {
        // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4,
        // then at 1. Stopping at 0 keeps a comma from coming first.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    }
    // The sign joins after the grouping, so it is not counted as a digit.
    return (whole < 0 ? "-" : "") + digits;
}

}  // namespace

std::string number_text(double value) {
    std::string text = magnitude_text(std::fabs(value));
    const bool negative = value < 0 && text != "0";
    return (negative ? "-" : " ") + text;
}

std::string format_using(std::string_view picture, double value) {
    // The field is the first run of '#' and ','. Whatever follows it is copied as it stands, even
    // another '#'.
    const auto field_start = picture.find('#');
    if (field_start == std::string_view::npos) return std::string(picture);
    auto field_end = picture.find_first_not_of("#,", field_start);
    if (field_end == std::string_view::npos) field_end = picture.size();
    const std::string_view field = picture.substr(field_start, field_end - field_start);
    const auto width = field.size();

    // llround takes halves away from zero: 1499.5 becomes 1500. A minus sign and the commas count
    // towards the width.
    const std::string digits = grouped(std::llround(value), field.find(',') != field.npos);
    std::string out(picture.substr(0, field_start));
    if (digits.size() > width) {
        out += "%" + digits;
    } else {
        out += std::string(width - digits.size(), ' ') + digits;
    }
    out += picture.substr(field_end);
    return out;
}

}  // namespace turfdash
