#pragma once

// Reading and writing the decimal texts that the printer servers exchange. Locale-free.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvel::marlune {

// The C library's wide-string-to-long reading in base 10: leading white space, an optional
// sign, then digits up to the first other character; no digits gives 0; beyond the signed
// 32-bit range saturates.
int32_t read_decimal(std::u16string_view text);
// The same, saturating at the signed 64-bit range.
int64_t read_decimal64(std::u16string_view text);
// The leading floating-point number of a text ("." as decimal point); 0 when there is none.
double read_float(std::u16string_view text);

std::u16string decimal_text(int64_t value);
// Amount arithmetic that stops at the ends of the 64-bit range instead of overflowing.
int64_t saturating_negate(int64_t value);
int64_t saturating_add(int64_t a, int64_t b);
// ASCII text as UTF-16.
std::u16string widen(std::string_view ascii);

}  // namespace korvel::marlune
