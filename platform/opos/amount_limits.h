#pragma once
// What a device's commands take, as OPOS values, and the one check that every fiscal method of a
// service object runs on its amounts before anything goes to the printer. Each service object
// keeps the rows of its own devices.
//
// Currency values are ten-thousandths (12.50 is 125000), quantities thousandths, percentages
// ten-thousandths of a percent (10 % is 100000).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    std::u16string_view device;
    AmountRange price, quantity, refund, payment, cash_in, cash_out, adjustment, percentage;

    const AmountRange& of(AmountKind kind) const;
};

// Currency from whole units and hundredths.
constexpr int64_t currency_units(int64_t whole, int64_t hundredths = 0) { return whole * 10000 + hundredths * 100; }

// The kind that an adjustment of this OPOS type carries; none for a type that no command takes.
std::optional<AmountKind> adjustment_kind(int32_t adjustmentType);

// Nothing when the device takes `value` as `what` (a name for the reason); otherwise why not.
std::optional<std::string> amount_refusal(const AmountLimits& limits, AmountKind kind, std::string_view what,
                                          int64_t value);

}  // namespace korvel::opos
