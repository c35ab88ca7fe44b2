#include "marlune/adapters/line_amount.h"

#include "platform/opos/result_codes.h"

namespace korvel::marlune {

namespace {

constexpr int kOposDecimals = 4;

// `value` over `divisor` when it divides exactly.
std::optional<__int128> exact_quotient(__int128 value, __int128 divisor) {
    if (divisor == 0 || value % divisor != 0) return std::nullopt;
    return value / divisor;
}

}  // namespace

std::optional<int64_t> exact_line_amount(int64_t unit_price, int32_t quantity, uint32_t adjustment_type,
                                         int64_t adjustment, int32_t decimals) {
    if (decimals < 0 || decimals > kOposDecimals) return std::nullopt;
    __int128 unit = 1;  // one unit of the printer's last place, in OPOS currency
    for (int i = decimals; i < kOposDecimals; ++i) unit *= 10;
    // Every number goes out with the printer's places: what lies beyond them is cut off.
    if (unit_price % unit != 0 || adjustment % unit != 0) return std::nullopt;
    const std::optional<__int128> base = exact_quotient(static_cast<__int128>(unit_price) * quantity, 1000 * unit);
    if (!base) return std::nullopt;
    __int128 line = *base * unit;
    switch (adjustment_type) {
        case 0: break;
        case opos::FPTR_AT_AMOUNT_DISCOUNT:
        case opos::FPTR_AT_AMOUNT_SURCHARGE: line += adjustment; break;
        case opos::FPTR_AT_PERCENTAGE_DISCOUNT:
        case opos::FPTR_AT_PERCENTAGE_SURCHARGE: {
            // A percentage in OPOS currency: 10 % is 100000.
            const std::optional<__int128> part = exact_quotient(line * adjustment, 1000000 * unit);
            if (!part) return std::nullopt;
            line += *part * unit;
            break;
        }
        default: return std::nullopt;
    }
    if (line > INT64_MAX || line < INT64_MIN) return std::nullopt;
    return static_cast<int64_t>(line);
}

}  // namespace korvel::marlune
