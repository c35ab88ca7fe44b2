#include "kestova/amount_limits.h"

#include <limits>

namespace korvel::kestova {

namespace {

using opos::currency_units;

// A number written with two decimals keeps 15 significant digits.
constexpr int64_t kFifteenDigits = currency_units(9999999999999, 99);

}  // namespace

// The printer's fields: a price of 9 characters with two decimals, a quantity of 9 characters
// with three, a payment of 9 significant digits. A negative quantity is the sale's own refusal
// (bad quantity), and the adapter holds a percentage within 0 to 99 whatever it is given.
constexpr opos::AmountLimits kKenyaAmountLimits{
    .device = u"KorvelOmbrel_KEN",
    .price = {0, currency_units(999999, 99)},
    .quantity = {std::numeric_limits<int32_t>::min(), 99999999},
    .refund = {1, kFifteenDigits},
    .payment = {0, currency_units(9999999, 99)},
    .cash_in = {0, kFifteenDigits},
    .cash_out = {0, kFifteenDigits},
    .adjustment = {0, kFifteenDigits},
    .percentage = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
};

}  // namespace korvel::kestova
