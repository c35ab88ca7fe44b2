#pragma once
// Rounding routines of the printer adapter's amount conversions.
#include <cstdint>

namespace korvel::kestova {

// Rounds at the first digit after the point only, halves away from zero: 2.45 gives 2, 2.5 gives
// 3, -2.5 gives -3.
int64_t RoundHalfAway(double x);

// Rounds x to `decimals` decimals, stepwise from `startDecimals` down when that is more (each step
// rounds x × 10^k with RoundHalfAway): 1234.44449 with (0, 4) gives 1235, where one rounding at 0
// decimals would give 1234. The value is carried in extended precision between the steps.
double RoundStepwise(int32_t decimals, int32_t startDecimals, double x);

}  // namespace korvel::kestova
