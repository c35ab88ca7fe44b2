#pragma once
// Number texts of the legacy printers: always "." as decimal separator, no thousands
// separator, never an exponent. A number that a field cannot carry is refused, never cut.
#include <optional>
#include <string>

namespace korvel::legacy {

// The widest number field of the printers: digits before the decimal point.
constexpr int kMaxIntegerDigits = 18;

// Whether some number field can carry `value`: finite, at most kMaxIntegerDigits digits before
// the point.
bool fits_a_number_field(double value);

// Fixed point with `decimals` decimals; nullopt when the value is not finite or has more than
// `max_integer_digits` digits before the point (the printers' number forms would write it with
// an exponent).
std::optional<std::string> fixed_text(double value, int decimals, int max_integer_digits = kMaxIntegerDigits);
// Any value with `decimals` decimals, for a message that shows what was refused: "NAN", "INF"
// and a value wider than every field are written too.
std::string message_number(double value, int decimals);
// Money (two decimals) and quantity (three decimals), up to 18 significant digits.
std::optional<std::string> money_text(double value);
std::optional<std::string> quantity_text(double value);
// A number text in a field of `width` characters: whole when it fits, cut when the cut drops
// only zeros of its decimals (the quantity stays the same); nullopt when the cut would change it.
std::optional<std::string> fitted_text(const std::string& text, size_t width);

// The number of an answer item; each raises std::invalid_argument for a text that is not one.
// Hundredths: a whole number of hundredths ("12345" is 123.45). Plain: a decimal number.
double read_hundredths(const std::string& item);
double read_plain(const std::string& item);
int32_t read_integer(const std::string& item);
// Plain, after a decimal point put before the last two characters, or in front of a one-character
// item ("12345" is 123.45, "5" is 0.5).
double read_pointed(const std::string& item);

}  // namespace korvel::legacy
