/*
 * Converts between fixed-width decimal fields and 32-bit integers, and raises on a field that is
 * not a number instead of returning what was read so far.
 */
#include "legacy/number_text.h"

#include <stdexcept>

namespace korvel::legacy {

namespace {

// The bytes in hexadecimal: an answer may hold anything, zero bytes included.
std::string not_digits(const uint8_t* bytes, int32_t count) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "not a number of " + std::to_string(count) + " digits:";
    for (int32_t i = 0; i < count; ++i) {
        text += ' ';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

int32_t DigitsToInt(const uint8_t* Buffer, int32_t Count) {
    int64_t value = 0;
    for (int32_t i = 0; i < Count; ++i) {
        const uint8_t b = Buffer[i];
        if (b < '0' || b > '9') throw std::invalid_argument(not_digits(Buffer, Count));
        value = value * 10 + (b - '0');
        // Checked after each digit, so value is at most INT32_MAX before the next multiplication
        // and the 64-bit arithmetic cannot overflow; "2147483648" raises at its tenth digit.
        if (value > INT32_MAX) throw std::out_of_range(std::to_string(Count) + " digits do not fit a 32-bit number");
    }
    return static_cast<int32_t>(value);
}

std::string IntToZeroPaddedStr(int32_t Value, int32_t Width) {
    std::string text = std::to_string(Value);
    // The comparison is signed, so a negative Width returns the text whole; -5 with Width 4
    // becomes "00-5".
    if (static_cast<int64_t>(text.size()) < Width) text.insert(0, static_cast<size_t>(Width) - text.size(), '0');
    return text;
}

}  // namespace korvel::legacy
