#pragma once
// Check rules of the command methods. A parameter has a chain of rules applied left to right;
// the first rule that fails gives its own failure code and ends the check. Every code is written
// in the row that uses the rule: nothing here knows whether a parameter is an input or an output.
//
//   present(-10500)
//   length_at_most(20, -10502)            length_at_least(9, -10503)
//   one_of("P,N,C,D", -10504)             real(-10505)
//   integer(-10511).at_most(16, -10511).at_least(1, -10512)     (argument: not an integer)
//   amount(-10507).at_least("-99.00", -10507).at_most("99.00", -10506)   (four decimals)
//   quantity(-10508).at_most(99999999, -10508)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/rtl/format.h"

namespace korvel::engine {

template <class Value>
struct Bound {
    Value value;
    int32_t code;
};

struct Present {
    int32_t code;
};

struct LengthAtMost {
    size_t bytes;
    int32_t code;
};

struct LengthAtLeast {
    size_t bytes;
    int32_t code;
};

// The text equals one of the listed values exactly (letter case counts).
struct OneOf {
    std::vector<std::string> values;
    int32_t code;
};

// The text reads as a floating-point number.
struct Real {
    int32_t code;
};

// A number read from the text, within inclusive bounds. `unreadable` is the code when the text
// does not read as a number of the rule's kind.
template <class Value>
struct NumberRule {
    int32_t unreadable;
    std::optional<Bound<Value>> max;
    std::optional<Bound<Value>> min;
};

// 32-bit signed integer (leading blanks, sign, decimal or $/x/0x hexadecimal digits).
struct IntegerRule : NumberRule<int32_t> {
    IntegerRule at_most(int32_t v, int32_t code) const;
    IntegerRule at_least(int32_t v, int32_t code) const;
};

// Fixed point with four decimals, compared as a count of ten-thousandths. Bounds are written as
// decimal literals with "." ("99.00"), independent of the process format settings.
struct AmountRule : NumberRule<int64_t> {
    AmountRule at_most(std::string_view v, int32_t code) const;
    AmountRule at_least(std::string_view v, int32_t code) const;
};

// Extended-precision floating point.
struct QuantityRule : NumberRule<long double> {
    QuantityRule at_most(long double v, int32_t code) const;
    QuantityRule at_least(long double v, int32_t code) const;
};

using Rule = std::variant<Present, LengthAtMost, LengthAtLeast, OneOf, Real, IntegerRule, AmountRule, QuantityRule>;
using Rules = std::vector<Rule>;

Present present(int32_t code);
LengthAtMost length_at_most(size_t bytes, int32_t code);
LengthAtLeast length_at_least(size_t bytes, int32_t code);
OneOf one_of(std::string_view comma_separated_values, int32_t code);
Real real(int32_t code);
IntegerRule integer(int32_t not_an_integer);
AmountRule amount(int32_t not_an_amount);
QuantityRule quantity(int32_t not_a_number);

// The code of the first rule of the chain that the text fails, or nothing when all pass.
// Numbers are read with the process format settings and the model's decimal spelling.
std::optional<int32_t> first_failure(const Rules& rules, std::string_view text,
                                     rtl::DecimalSpelling spelling = {});

// Ten-thousandths of a decimal literal such as "99.00" or "-99.0001"; throws std::invalid_argument.
int64_t amount_literal(std::string_view text);

}  // namespace korvel::engine
