/*
 * Converts integers, floating-point numbers, four-decimal fixed-point amounts and dates to and
 * from text under one process-wide set of separators and patterns. Decimal input first becomes a
 * DecimalText, digits plus the place of the separator, from which str_to_float and str_to_curr
 * each build their value, so both accept the same spellings. Parsers return nothing for text they
 * cannot take whole. Output is made with a plain point and passed through localised, except in
 * curr_to_str, which inserts the separator itself. A change made through format_settings() affects
 * the calls that follow.
 */
#include "platform/rtl/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

namespace korvel::rtl {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    c = upper(c);
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string two_digits(int v) { return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

std::string padded(int v, size_t width) {
    std::string s = std::to_string(v);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Integer text: blanks, sign, then decimal digits or hexadecimal ones after "$", "x", "X", "0x"
// or "0X"; nothing after. Decimal values must lie in the range of the type; hexadecimal ones
// may use all its bits ("$FFFFFFFF" is -1 as a 32-bit value), as the drivers' callers write them.
template <typename Int>
std::optional<Int> parse_integer(std::string_view s) {
    using Unsigned = std::make_unsigned_t<Int>;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || upper(s[i]) == 'X')) {
        hex = true, ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && upper(s[i + 1]) == 'X') {
        hex = true, i += 2;
    }
    // Refuses text that ends after the blanks, sign or hexadecimal prefix, such as "-" or "$"; the
    // loop below would otherwise read it as 0.
    if (i == s.size()) return std::nullopt;
    // A negative decimal may be one larger in magnitude: for 32 bits the limit is 2147483647, or
    // 2147483648 after a minus.
    const Unsigned limit = hex ? std::numeric_limits<Unsigned>::max()
                               : static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
    const unsigned base = hex ? 16 : 10;
    Unsigned magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = hex ? hex_value(s[i]) : (is_digit(s[i]) ? s[i] - '0' : -1);
        // Tests before multiplying, so the magnitude never wraps. With limit 2147483647 and
        // magnitude 214748364, digit 7 gives (limit - 7) / 10 = 214748364 and passes, while digit
        // 8 gives 214748363 and is refused.
        if (d < 0 || magnitude > (limit - d) / base) return std::nullopt;
        magnitude = magnitude * base + d;
    }
    // Negates in the unsigned type, where wrapping is defined, so "-2147483648" works although its
    // magnitude does not fit the signed type.
    return static_cast<Int>(negative ? Unsigned{0} - magnitude : magnitude);
}

// A decimal number as written: sign, all mantissa digits, the place of the decimal separator
// among them and the exponent. Spelling: blanks, sign, digits with at most one separator (at
// least one digit, or the separator alone where `spelling` allows it), optional exponent "e"/"E"
// with optional sign and digits, blanks.
struct DecimalText {
    bool negative = false;
    std::string digits;
    // May be negative or exceed the number of digits: "12.5e1" gives digits "125" and 3 here,
    // "5e-3" gives "5" and -2.
    long integer_digits = 0;  // digits before the separator, moved by the exponent
};

std::optional<DecimalText> parse_decimal(std::string_view s, DecimalSpelling spelling) {
    const char separator = format_settings().DecimalSeparator;
    DecimalText d;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
    bool seen_separator = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            d.digits += s[i];
            if (!seen_separator) ++d.integer_digits;
        } else if (s[i] == separator && !seen_separator) {
            seen_separator = true;
        } else {
            break;
        }
    }
    if (d.digits.empty()) {
        if (!seen_separator || !spelling.lone_separator_is_zero) return std::nullopt;
        d.digits = "0";
    }
    if (i < s.size() && upper(s[i]) == 'E') {
        ++i;
        bool negative_exponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative_exponent = s[i++] == '-';
        if (i == s.size() || !is_digit(s[i])) return std::nullopt;
        long exponent = 0;
        // Reads every exponent digit but holds the value at 1000000, so a very long exponent
        // cannot overflow; such a number is still far out of range or zero for the callers.
        for (; i < s.size() && is_digit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 1'000'000L);
        d.integer_digits += negative_exponent ? -exponent : exponent;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) return std::nullopt;
    return d;
}

// Writes a number's digits text under the process decimal separator, without "-0".
std::string localised(std::string text) {
    // Rounding can leave a sign on nothing: -0.001 at two decimals arrives as "-0.00" and leaves
    // as "0.00". This has to come before the replacement, as the test looks for a plain point.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', format_settings().DecimalSeparator);
    return text;
}

}  // namespace

FormatSettings& format_settings() {
    static FormatSettings settings;
    return settings;
}

std::string format_date_time(std::string_view pattern, std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so a time before 1970 keeps a millisecond part of 0 to 999:
    // -0.25 s becomes second -1 and 750 ms.
    const auto whole_seconds = floor<seconds>(t);
    const std::time_t seconds_since_epoch = system_clock::to_time_t(whole_seconds);
    const int millis = static_cast<int>(floor<milliseconds>(t - whole_seconds).count());
    std::tm tm{};
    localtime_r(&seconds_since_epoch, &tm);
    const FormatSettings& fs = format_settings();

    std::string out;
    bool after_hour = false;  // "m" right after an hour is minutes
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            // Quoted text is copied without its quotes; without a closing quote the rest of the
            // pattern is literal. after_hour stays as it was.
            const size_t end = pattern.find(c, i + 1);
            out += pattern.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        const char letter = upper(c);
        size_t run = 1;
        while (i + run < pattern.size() && upper(pattern[i + run]) == letter) ++run;
        switch (letter) {
            case 'D': out += run == 1 ? std::to_string(tm.tm_mday) : two_digits(tm.tm_mday); break;
            case 'M': {
                const int v = after_hour ? tm.tm_min : tm.tm_mon + 1;
                out += run == 1 ? std::to_string(v) : two_digits(v);
                break;
            }
            // tm_year counts from 1900, so 2024 is 124: "yy" gives 24 and three or more letters
            // give 2024.
            case 'Y': out += run <= 2 ? two_digits(tm.tm_year % 100) : padded(tm.tm_year + 1900, 4); break;
            case 'H': out += run == 1 ? std::to_string(tm.tm_hour) : two_digits(tm.tm_hour); break;
            case 'N': out += run == 1 ? std::to_string(tm.tm_min) : two_digits(tm.tm_min); break;
            case 'S': out += run == 1 ? std::to_string(tm.tm_sec) : two_digits(tm.tm_sec); break;
            case 'Z': out += run < 3 ? std::to_string(millis) : padded(millis, 3); break;
            case '/': out += std::string(run, fs.DateSeparator); break;
            case ':': out += std::string(run, fs.TimeSeparator); break;
            default: out += pattern.substr(i, run); break;
        }
        // Only letters change the flag, so the ":" in "hh:mm" keeps it and "mm" prints minutes,
        // while in "dd/mm" the same letters print the month.
        if (letter >= 'A' && letter <= 'Z') after_hour = letter == 'H';
        i += run;
    }
    return out;
}

std::string date_time_text(std::chrono::system_clock::time_point t) {
    const FormatSettings& fs = format_settings();
    return format_date_time(fs.ShortDateFormat, t) + " " + format_date_time(fs.LongTimeFormat, t);
}

std::string now_text() { return date_time_text(std::chrono::system_clock::now()); }

std::optional<int32_t> str_to_int(std::string_view s) { return parse_integer<int32_t>(s); }

std::optional<int64_t> str_to_int64(std::string_view s) { return parse_integer<int64_t>(s); }

// An unset variable, malformed text, zero and a negative number all give nothing, so the caller
// needs one fallback only.
std::optional<int32_t> positive_setting(const char* name) {
    const char* text = std::getenv(name);
    const std::optional<int32_t> value = text ? str_to_int(text) : std::nullopt;
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<long double> str_to_float(std::string_view s, DecimalSpelling spelling) {
    const auto d = parse_decimal(s, spelling);
    if (!d) return std::nullopt;
    // Rewrites the number without a separator, since from_chars knows only the point: "12.5" has 2
    // integer digits out of 3, so it becomes "125e-1".
    const long exponent = d->integer_digits - static_cast<long>(d->digits.size());
    const std::string text = d->digits + "e" + std::to_string(exponent);
    long double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small for the type reads as zero, too large fails.
        const size_t first = d->digits.find_first_not_of('0');
        // The range error does not say which end was passed, so the place of the first nonzero
        // digit decides: "1e9000" has 9001 places before the separator and fails, "1e-9000" has
        // -8999 and reads as zero.
        if (first != std::string::npos && d->integer_digits - static_cast<long>(first) > 0) return std::nullopt;
        value = 0;
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    return d->negative ? -value : value;
}

std::optional<int64_t> str_to_curr(std::string_view s, DecimalSpelling spelling) {
    const auto d = parse_decimal(s, spelling);
    if (!d) return std::nullopt;
    constexpr long decimals = 4;
    // Digits up to the fourth decimal; the digits after them decide the rounding: above half up,
    // below half down, exactly half to the even count.
    const long kept = d->integer_digits + decimals;
    uint64_t magnitude = 0;
    constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
    for (long k = 0; k < kept; ++k) {
        // Places past the written digits count as zeros: "5" keeps 1 + 4 places and becomes 50000.
        const int digit = k < static_cast<long>(d->digits.size()) ? d->digits[k] - '0' : 0;
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // With kept below 0 the value is under a tenth of the last unit and stays 0. Otherwise the
    // first dropped digit decides: "1.23456" gives 12345, then 6 rounds it to 12346; the ties
    // "0.00025" and "0.00035" give 2 and 4.
    if (kept >= 0 && kept < static_cast<long>(d->digits.size())) {
        const char next = d->digits[kept];
        const bool tie = next == '5' && d->digits.find_first_not_of('0', kept + 1) == std::string::npos;
        if (tie ? magnitude % 2 == 1 : next >= '5') ++magnitude;
    }
    // Checked after rounding, which may have added one; a magnitude of 2^63 is allowed only with a
    // minus.
    if (magnitude > limit || (!d->negative && magnitude == limit)) return std::nullopt;
    return d->negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::string int_to_str(int64_t v) { return std::to_string(v); }

std::string float_to_str(long double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    char buf[64];
    const long double a = std::fabs(v);
    // Between these bounds the shortest fixed form stays well inside buf; numbers outside them
    // take the scientific form.
    if (a >= 1e-5L && a < 1e15L) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return localised(std::string(buf, r.ptr));
    }
    // Scientific, written as 1.5E20 and 1E-7.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string text(buf, r.ptr);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = 0;
    // from_chars takes a minus but no plus, so the plus is skipped; reading the exponent as a
    // number also drops its leading zero, turning "1e-07" into "1E-7".
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    return localised(mantissa) + "E" + std::to_string(exponent);
}

std::string float_to_str_fixed(long double v, int decimals) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    decimals = std::clamp(decimals, 0, 18);
    // Room for the longest value: max_exponent10 + 1 integer digits, a sign, a point and 18
    // decimals.
    std::string buf(std::numeric_limits<long double>::max_exponent10 + 24, '\0');
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    return localised(std::string(buf.data(), r.ptr));
}

std::string curr_to_str(int64_t ten_thousandths) {
    const bool negative = ten_thousandths < 0;
    // Negating as unsigned also covers the smallest int64_t, which has no positive counterpart.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ten_thousandths) : ten_thousandths;
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    if (const uint64_t fraction = magnitude % 10000) {
        // Adding 10000 keeps the leading zeros: for 10050 the fraction 50 becomes "10050", then
        // "0050", then "005", and the result is 1.005 with a point as separator.
        std::string digits = std::to_string(fraction + 10000).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += format_settings().DecimalSeparator + digits;
    }
    return text;
}

}  // namespace korvel::rtl
