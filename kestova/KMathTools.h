#pragma once
// Rounding routines of the printer adapter's amount conversions, and the checked steps between
// floating point and 64-bit integers that they rely on.
#include <cstdint>
#include <stdexcept>

namespace korvel::kestova {

// Raised for a number that no int64_t carries: beyond its range, infinite or not a number.
class NumberOutOfRange : public std::range_error {
public:
    using std::range_error::range_error;
};

// The integer part of x; NumberOutOfRange when it is no int64_t.
int64_t Int64Of(double x);

// -x; NumberOutOfRange for the smallest int64_t, whose negation none carries.
int64_t Negated(int64_t x);

// Rounds at the first digit after the point only, halves away from zero: 2.45 gives 2, 2.5 gives
// 3, -2.5 gives -3. NumberOutOfRange when the result is no int64_t.
int64_t RoundHalfAway(double x);

// Rounds x to `decimals` decimals, stepwise from `startDecimals` down when that is more (each step
// rounds x × 10^k with RoundHalfAway): 1234.44449 with (0, 4) gives 1235, where one rounding at 0
// decimals would give 1234. The value is carried in extended precision between the steps.
// NumberOutOfRange when a step's x × 10^k is no int64_t.
double RoundStepwise(int32_t decimals, int32_t startDecimals, double x);

}  // namespace korvel::kestova
