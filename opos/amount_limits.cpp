#include "opos/amount_limits.h"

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
    return price;
}

std::optional<AmountKind> adjustment_kind(int32_t adjustmentType) {
    switch (adjustmentType) {
        case 1:
        case 2: return AmountKind::Adjustment;
        case 3:
        case 4: return AmountKind::Percentage;
        default: return std::nullopt;
    }
}

}  // namespace korvel::opos
