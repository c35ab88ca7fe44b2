/*
 * Turns doubles into printer number texts and answer items back into numbers. The field writers
 * test the magnitude first and then share one formatting step, so a value too wide for its field
 * gives nullopt, while the readers throw instead. Floating conversions in both directions switch
 * the process-wide decimal separator to a point for the length of the call.
 */
#include "legacy/amount_text.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/rtl/format.h"

namespace korvel::legacy {

namespace {

std::invalid_argument not_a_number(const std::string& item, const char* what) {
    return std::invalid_argument("'" + item + "' is not " + what);
}

// The process settings may carry another decimal separator; printer numbers never do.
class PointSeparator {
public:
    // The destructor puts the saved separator back, so it also returns when read_plain throws
    // while this object lives.
    PointSeparator() : saved_(rtl::format_settings().DecimalSeparator) { rtl::format_settings().DecimalSeparator = '.'; }
    ~PointSeparator() { rtl::format_settings().DecimalSeparator = saved_; }
    PointSeparator(const PointSeparator&) = delete;
    PointSeparator& operator=(const PointSeparator&) = delete;

private:
    char saved_;
};

bool within_digits(double value, int max_integer_digits) {
    // NaN and infinity fail the first test. With 3 digits the bound is 1000, exclusive and blind
    // to the sign: -999.5 passes, 1000 does not.
    return std::isfinite(value) && std::fabs(value) < std::pow(10.0L, max_integer_digits);
}

}  // namespace

bool fits_a_number_field(double value) { return within_digits(value, kMaxIntegerDigits); }

std::optional<std::string> fixed_text(double value, int decimals, int max_integer_digits) {
    if (!within_digits(value, max_integer_digits)) return std::nullopt;
    return message_number(value, decimals);
}

std::string message_number(double value, int decimals) {
    const PointSeparator point;
    return rtl::float_to_str_fixed(value, decimals);
}

std::optional<std::string> money_text(double value) { return fixed_text(value, 2); }
std::optional<std::string> quantity_text(double value) { return fixed_text(value, 3); }

std::optional<std::string> fitted_text(const std::string& text, size_t width) {
    if (text.size() <= width) return text;
    const size_t point = text.find('.');
    // The kept part must end in a decimal digit, and every character dropped must be a zero.
    if (point == std::string::npos || width <= point + 1) return std::nullopt;
    // At width 4 "12.500" becomes "12.5"; at width 5 "12.345" is refused, because the dropped
    // character is a 5.
    if (text.find_first_not_of('0', width) != std::string::npos) return std::nullopt;
    return text.substr(0, width);
}

double read_hundredths(const std::string& item) {
    const auto v = rtl::str_to_int64(item);
    // An item holding $, x or X is refused even when the conversion yields a number.
    if (!v || item.find_first_of("$xX") != std::string::npos) throw not_a_number(item, "a whole number of hundredths");
    return static_cast<double>(*v) / 100.0;
}

double read_plain(const std::string& item) {
    const PointSeparator point;
    const auto v = rtl::str_to_float(item);
    if (!v) throw not_a_number(item, "a number");
    return static_cast<double>(*v);
}

int32_t read_integer(const std::string& item) {
    const auto v = rtl::str_to_int(item);
    if (!v) throw not_a_number(item, "an integer");
    return *v;
}

double read_pointed(const std::string& item) {
    // A two-character item gets its point in front: "45" becomes ".45", then "0.45".
    const size_t at = item.size() >= 2 ? item.size() - 2 : 0;
    std::string text = item.substr(0, at) + "." + item.substr(at);
    if (text.front() == '.') text.insert(0, "0");
    return read_plain(text);
}

}  // namespace korvel::legacy
