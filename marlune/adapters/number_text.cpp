/*
 * Turns UTF-16 text into numbers and back without reporting errors. Readers skip leading blanks
 * and ignore whatever follows the number; text without one gives 0. Integers beyond the type's
 * range stop at its limits, as the two arithmetic helpers also do, while an out-of-range double
 * gives 0.
 */
#include "marlune/adapters/number_text.h"

#include <charconv>
#include <limits>

namespace korvel::marlune {

namespace {

bool is_space(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

template <class Int>
Int read_saturating(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // Accumulated as a negative number so that the minimum is reachable.
    Int value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        Int digit = static_cast<Int>(text[i] - u'0');
        // Tests before multiplying, since signed overflow is undefined. For int32_t at -214748364,
        // digit 8 still fits and gives the minimum, but digit 9 makes the bound -214748363 and
        // saturates.
        if (value < (std::numeric_limits<Int>::min() + digit) / 10) {
            return negative ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The minimum has no positive counterpart, so negating it would overflow.
    return value == std::numeric_limits<Int>::min() ? std::numeric_limits<Int>::max() : -value;
}

}  // namespace

int32_t read_decimal(std::u16string_view text) { return read_saturating<int32_t>(text); }

int64_t read_decimal64(std::u16string_view text) { return read_saturating<int64_t>(text); }

double read_float(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    std::string ascii;
    for (; i < text.size() && text[i] < 0x80; ++i) ascii.push_back(static_cast<char>(text[i]));
    const char* first = ascii.data();
    // std::from_chars accepts a minus sign but no leading plus.
    if (!ascii.empty() && ascii[0] == '+') ++first;
    double value = 0;
    auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) return 0;
    return end == first ? 0 : value;
}

std::u16string decimal_text(int64_t value) { return widen(std::to_string(value)); }

std::u16string widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

int64_t saturating_negate(int64_t value) {
    return value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -value;
}

int64_t saturating_add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Addition overflows only when both operands have the same sign, so b alone tells the
    // direction.
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace korvel::marlune
