#pragma once

// What a sale line adds to the printer's receipt, worked out from what is sent for it, so that
// the receipt's sum is known without reading the printer after every sale.

#include <cstdint>
#include <optional>

namespace korvel::marlune {

// A sale line of `unit_price` (OPOS currency) times `quantity` (thousandths) with an adjustment
// held for it (`adjustment_type` 0 none, 1 and 2 an amount, 3 and 4 a percentage; `adjustment`
// signed, OPOS currency or percent): what it adds to the receipt's sum in OPOS currency, sent to
// a printer that keeps `decimals` places. None when any step leaves more places than the printer
// keeps, as the printer then rounds in its own way.
std::optional<int64_t> exact_line_amount(int64_t unit_price, int32_t quantity, uint32_t adjustment_type,
                                         int64_t adjustment, int32_t decimals);

}  // namespace korvel::marlune
