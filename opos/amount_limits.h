#pragma once
// What a device's commands take, as OPOS values (see device_models.h for each device's ranges).
//
// Currency values are ten-thousandths (12.50 is 125000), quantities thousandths, percentages
// ten-thousandths of a percent (10 % is 100000).
#include <cstdint>
#include <optional>

namespace korvel::opos {

enum class AmountKind {
    Price,       // a unit price sold or voided
    Quantity,
    Refund,
    Payment,
    CashIn,
    CashOut,
    Adjustment,  // an amount discount or surcharge
    Percentage,  // a percentage discount or surcharge
};

struct AmountRange {
    int64_t least;
    int64_t most;
};

// The ranges of one device, by kind.
struct AmountLimits {
    AmountRange price, quantity, refund, payment, cash_in, cash_out, adjustment, percentage;

    const AmountRange& of(AmountKind kind) const;
};

// Currency from whole units and hundredths.
constexpr int64_t currency_units(int64_t whole, int64_t hundredths = 0) { return whole * 10000 + hundredths * 100; }

// The kind that an adjustment of this OPOS type carries; none for a type that no command takes.
std::optional<AmountKind> adjustment_kind(int32_t adjustmentType);

}  // namespace korvel::opos
