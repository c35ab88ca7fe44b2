#include "marlune/amount_limits.h"

#include <limits>

namespace korvel::marlune {

namespace {

using opos::currency_units;

constexpr int64_t kInt32Most = std::numeric_limits<int32_t>::max();

// The adapters write an amount's whole part as a 32-bit number: nothing larger can be sent.
constexpr int64_t kWrittenMost = currency_units(kInt32Most, 99);

// Bulgarian Harvin: a sale or refund price up to 99999999.00, a payment up to 999999999.00,
// percentages within 99.00; cash and absolute adjustments take any number that can be written.
constexpr AmountLimits kHarvinBulgaria{
    .device = u"KorvelHarvinKL_BGR",
    .price = {0, currency_units(99999999)},
    .quantity = {0, kInt32Most},
    .refund = {1, currency_units(99999999)},
    .payment = {0, currency_units(999999999)},
    .cash_in = {0, kWrittenMost},
    .cash_out = {0, kWrittenMost},
    .adjustment = {0, kWrittenMost},
    .percentage = {0, currency_units(99)},
};

// Tanzania printer (also Zimbabwe): prices and absolute adjustments up to 99999999.00, a payment
// up to 999999999, percentages within 99.00; the cash sum has 9 characters, so with two decimals
// a cash in reaches 999999.99 and a cash out, with its sign, 99999.99.
constexpr AmountLimits harvin_tanzania(std::u16string_view device) {
    return {
        .device = device,
        .price = {0, currency_units(99999999)},
        .quantity = {0, kInt32Most},
        .refund = {1, currency_units(99999999)},
        .payment = {0, currency_units(999999999)},
        .cash_in = {0, currency_units(999999, 99)},
        .cash_out = {0, currency_units(99999, 99)},
        .adjustment = {0, currency_units(99999999)},
        .percentage = {0, currency_units(99)},
    };
}

constexpr AmountLimits kDevices[] = {
    kHarvinBulgaria,
    harvin_tanzania(u"KorvelHarvin_TZA"),
    harvin_tanzania(u"KorvelHarvin_ZWE"),
};

}  // namespace

const AmountLimits* amount_limits(std::u16string_view device) {
    for (const AmountLimits& limits : kDevices)
        if (limits.device == device) return &limits;
    return nullptr;
}

}  // namespace korvel::marlune
