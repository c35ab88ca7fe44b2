/*
 * Turns 64-bit counts into decimal text and whole-number text back into 64-bit values. Both
 * directions work on an unsigned magnitude with the sign kept apart, so the full int64_t range
 * passes through, its smallest value included.
 */
#include "kestova/amount_text.h"

#include <limits>

namespace korvel::kestova {

std::string units_text(int64_t units, int32_t decimals) {
    const bool negative = units < 0;
    // The magnitude in unsigned arithmetic, so that the smallest value has one too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    if (decimals > 0) {
        const size_t d = static_cast<size_t>(decimals);
        // Pads so that a digit is left before the point: (5, 2) turns "5" into "005", then "0.05".
        if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
        digits.insert(digits.size() - d, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::optional<int64_t> read_whole(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text, blanks alone or a bare sign end here.
    if (i == text.size()) return std::nullopt;
    uint64_t value = 0;
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so value never passes limit: after 922337203685477580 a 7
        // still fits a positive number, an 8 does not.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

// Characters beyond ASCII arrive as "?" and are therefore refused.
std::optional<int64_t> read_whole(std::u16string_view text) { return read_whole(narrow(text)); }

std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string narrow(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace korvel::kestova
