#include "kestova/KMathTools.h"

#include <cmath>

namespace korvel::kestova {

namespace {

long double power_of_ten(int32_t k) {
    long double p = 1;
    for (int32_t i = 0; i < k; ++i) p *= 10;
    for (int32_t i = 0; i > k; --i) p /= 10;
    return p;
}

}  // namespace

int64_t Int64Of(double x) {
    // Both bounds are powers of two, so the comparisons are exact; NaN fails them too.
    if (!(x >= -0x1p63 && x < 0x1p63)) throw NumberOutOfRange("The number is out of the 64-bit range");
    return static_cast<int64_t>(x);
}

int64_t Negated(int64_t x) {
    if (x == INT64_MIN) throw NumberOutOfRange("The number is out of the 64-bit range");
    return -x;
}

int64_t RoundHalfAway(double x) {
    const double whole = std::trunc(x);
    const double first_digit = std::trunc((x - whole) * 10);
    // Where whole ± 1 is inexact, x has no fraction left and whole is taken as it is.
    return Int64Of(first_digit >= 5 ? whole + 1 : first_digit <= -5 ? whole - 1 : whole);
}

double RoundStepwise(int32_t decimals, int32_t startDecimals, double x) {
    long double v = x;
    const auto step = [&v](int32_t k) {
        const long double scale = power_of_ten(k);
        v = static_cast<long double>(RoundHalfAway(static_cast<double>(v * scale))) / scale;
    };
    if (startDecimals > decimals) {
        for (int32_t k = startDecimals; k >= decimals; --k) step(k);
    } else {
        step(decimals);
    }
    return static_cast<double>(v);
}

}  // namespace korvel::kestova
