/*
 * Finds the range that bounds an amount: adjustment_kind() turns an OPOS adjustment type into a
 * kind, and AmountLimits::of() turns a kind into the device's range for it.
 */
#include "opos/amount_limits.h"

#include "platform/opos/result_codes.h"

namespace korvel::opos {

const AmountRange& AmountLimits::of(AmountKind kind) const {
    switch (kind) {
        case AmountKind::Price: return price;
        case AmountKind::Quantity: return quantity;
        case AmountKind::Refund: return refund;
        case AmountKind::Payment: return payment;
        case AmountKind::CashIn: return cash_in;
        case AmountKind::CashOut: return cash_out;
        case AmountKind::Adjustment: return adjustment;
        case AmountKind::Percentage: return percentage;
    }
    // Reached only by a value outside the enumerators, since each of the eight has its case above.
    return price;
}

std::optional<AmountKind> adjustment_kind(int32_t adjustmentType) {
    switch (adjustmentType) {
        case FPTR_AT_AMOUNT_DISCOUNT:
        case FPTR_AT_AMOUNT_SURCHARGE: return AmountKind::Adjustment;
        case FPTR_AT_PERCENTAGE_DISCOUNT:
        case FPTR_AT_PERCENTAGE_SURCHARGE: return AmountKind::Percentage;
        default: return std::nullopt;
    }
}

}  // namespace korvel::opos
