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

int64_t RoundHalfAway(double x) {
    const double whole = std::trunc(x);
    const int64_t t = static_cast<int64_t>(whole);
    const int64_t first_digit = static_cast<int64_t>(std::trunc((x - whole) * 10));
    if (first_digit >= 5 || first_digit <= -5) return x > 0 ? t + 1 : t - 1;
    return t;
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
