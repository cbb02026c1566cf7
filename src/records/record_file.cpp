#include "records/record_file.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/number_format.h"

namespace turfdash {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// A number whose size a double cannot hold: too big reads as the limit, too small as 0. The
// decimal exponent of its leading digit tells which.
double out_of_range_value(std::string_view digits_and_point, long exponent, bool negative) {
    const std::size_t point = std::min(digits_and_point.find('.'), digits_and_point.size());
    long first_nonzero = -1;
    long index = 0;
    for (char c : digits_and_point) {
        if (c == '.') continue;
        if (c != '0') {
            first_nonzero = index;
            break;
        }
        ++index;
    }
    if (first_nonzero < 0) return 0;
    const long leading_exponent = static_cast<long>(point) - 1 - first_nonzero + exponent;
    if (leading_exponent < 0) return 0;
    return negative ? -RECORD_NUMBER_LIMIT : RECORD_NUMBER_LIMIT;
}

bool has_nonzero_digit(std::string_view digits_and_point) {
    return digits_and_point.find_first_of("123456789") != std::string_view::npos;
}

// The double nearest to a decimal number written the C way ("-12.5e3"), or nothing when a double
// cannot hold its size: what std::from_chars gives, which not every standard library has for
// doubles. strtod rounds the same, correctly; it reads the point as the locale writes it, so the
// point is written that way first. Too big is infinite, too small a zero from digits that are not
// all zero; a number smaller than the smallest normal double keeps the value it rounds to.
std::optional<double> decimal_value(std::string number, bool nonzero) {
    const std::string_view point = std::localeconv()->decimal_point;
    if (const std::size_t at = number.find('.'); at != std::string::npos && point != ".")
        number.replace(at, 1, point);
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value) || (value == 0 && nonzero)) return std::nullopt;
    return value;
}

// The number a line begins with, as read_number_field reads it, and whether the line holds that
// number whole: nothing else after it but blanks, and a size the reader need not hold back.
struct NumberRead {
    double value;
    bool whole;
};

NumberRead read_number(std::string_view line) {
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    std::string_view text = line.substr(start);
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t at = negative ? 1 : 0;
    const std::size_t digits_start = at;
    at = skip_digits(text, at);
    if (at == digits_start) return {0, false};
    if (at < text.size() && text[at] == '.') at = skip_digits(text, at + 1);
    const std::size_t mantissa_end = at;

    long exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        std::size_t e = at + 1;
        const bool exponent_negative = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        const std::size_t exponent_digits = e;
        e = skip_digits(text, e);
        if (e > exponent_digits) {
            for (std::size_t d = exponent_digits; d < e; ++d) {
                exponent = std::min(exponent * 10 + (text[d] - '0'), 100000L);
            }
            if (exponent_negative) exponent = -exponent;
            at = e;
        }
    }

    std::string number(text.substr(0, at));
    if (at > mantissa_end) {
        number = std::string(text.substr(0, mantissa_end)) + "e" + std::to_string(exponent);
    }
    const std::string_view digits_and_point =
        text.substr(digits_start, mantissa_end - digits_start);
    const std::optional<double> value = decimal_value(number, has_nonzero_digit(digits_and_point));
    if (!value) return {out_of_range_value(digits_and_point, exponent, negative), false};
    const double held = std::clamp(*value, -RECORD_NUMBER_LIMIT, RECORD_NUMBER_LIMIT);
    const bool nothing_after = text.find_first_not_of(' ', at) == std::string_view::npos;
    return {held, held == *value && nothing_after};
}

// A fraction just below ten million prints as eight digits ("10000000"), which reads back as a
// number the console prints in its exponent form; such a value is written as it reads back, so
// a file the game wrote always reads back to the very same bytes.
std::string number_line(double value) {
    return number_text(number_field_value(number_text(value))) + " \r\n";
}

}  // namespace

RecordReader::RecordReader(std::string_view bytes)
    : data_(bytes.substr(0, bytes.find(END_OF_DATA))), whole_(data_.size() == bytes.size()) {}

bool RecordReader::read_whole() const {
    return whole_ && at_ >= data_.size() && last_line_ended_ && numbers_whole_;
}

// A line ends at CR LF as the game writes it; a lone LF or CR also ends one, so a file edited
// elsewhere still reads line by line. The last line may lack its end.
std::optional<std::string_view> RecordReader::next_line() {
    if (at_ >= data_.size()) return std::nullopt;
    const std::string_view rest = std::string_view(data_).substr(at_);
    const std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        at_ = data_.size();
        last_line_ended_ = false;
        return rest;
    }
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    at_ += end + (crlf ? 2 : 1);
    return rest.substr(0, end);
}

std::optional<std::string> RecordReader::read_text_field() {
    const std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    const std::size_t first = line->find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    return std::string(line->substr(first));
}

std::optional<double> RecordReader::read_number_field() {
    const std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    const NumberRead number = read_number(*line);
    if (!number.whole || number_field_value(number_line(number.value)) != number.value) {
        numbers_whole_ = false;
    }
    return number.value;
}

double number_field_value(std::string_view line) { return read_number(line).value; }

void RecordWriter::write_text_field(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
}

void RecordWriter::write_number_field(double value) { bytes_ += number_line(value); }

FileContents read_record_file(const std::filesystem::path& path) {
    return read_file(path, RECORD_FILE_READ_LIMIT);
}

bool must_keep_old_file(const FileContents& file, bool read_whole) {
    switch (file.status) {
        case FileContents::Status::missing:
            return false;
        case FileContents::Status::unreadable:
            return true;
        case FileContents::Status::read:
            return !file.bytes.empty() && (!read_whole || file.cut_short);
    }
    return true;
}

}  // namespace turfdash
