#pragma once
// Process format settings and locale-free number and date texts. Printer data never depends
// on the user's locale: numbers are read and written here, never with setlocale or strtod.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::rtl {

struct FormatSettings {
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    std::string ShortDateFormat = "dd.mm.yyyy";
    std::string ShortTimeFormat = "hh:mm:ss";
    std::string LongTimeFormat = "hh:mm:ss";
};

// The process-wide settings (one thread uses them; the servers force them at start).
FormatSettings& format_settings();

// Date and time in the process settings: ShortDateFormat, a blank, LongTimeFormat
// ("15.12.2026 09:05:01" with the forced settings). Format letters: d dd m mm yy yyyy h hh n nn s ss z zzz.
std::string date_time_text(std::chrono::system_clock::time_point t);
std::string now_text();
std::string format_date_time(std::string_view pattern, std::chrono::system_clock::time_point t);

// Number readers with the semantics the drivers rely on (all return nullopt on any failure):
// 32-bit integer: optional leading blanks, optional sign, decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; nothing may follow; the value must fit in 32 bits (decimal:
// the signed range; hexadecimal: any 32-bit pattern, so "$FFFFFFFF" is -1).
std::optional<int32_t> str_to_int(std::string_view s);
std::optional<int64_t> str_to_int64(std::string_view s);
// An environment variable read as a positive whole number; none when unset or anything else.
std::optional<int32_t> positive_setting(const char* name);
// What a decimal text may be beside the common spelling; models differ here.
struct DecimalSpelling {
    // A decimal separator without any digit ("." or " -. ") reads as 0.
    bool lone_separator_is_zero = false;
};

// Floating point under the process decimal separator: optional blanks around, sign, digits with
// at most one decimal separator (at least one digit unless `spelling` lets the separator stand
// alone), optional exponent. "1,5" fails while the separator is ".".
std::optional<long double> str_to_float(std::string_view s, DecimalSpelling spelling = {});
// Fixed point with four decimals (a count of ten-thousandths), more decimals rounded to the
// nearest count, a tie to the even one ("0.00005" is 0, "0.00015" is 2); same spelling as
// str_to_float.
std::optional<int64_t> str_to_curr(std::string_view s, DecimalSpelling spelling = {});

// Writers under the process decimal separator.
std::string int_to_str(int64_t v);
std::string float_to_str(long double v);           // shortest round-trip form, no exponent for ordinary values
std::string float_to_str_fixed(long double v, int decimals);  // decimals limited to 0..18; never "-0.00"
std::string curr_to_str(int64_t ten_thousandths);  // "12.5", "3", "-0.0001"

}  // namespace korvel::rtl
