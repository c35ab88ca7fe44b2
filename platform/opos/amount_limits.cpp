/*
 * Holds one range per kind of amount and turns a value outside its range into a sentence that says
 * why. A caller picks the kind, through adjustment_kind when it has an OPOS adjustment type, and
 * passes it to amount_refusal, which looks the range up with AmountLimits::of. Values stay scaled
 * integers throughout; text is built only once a value has been refused.
 */
#include "platform/opos/amount_limits.h"

#include "platform/rtl/codepage.h"

namespace korvel::opos {

namespace {

// value / 10^decimals as text with that many decimals.
std::string fixed_text(int64_t value, int decimals) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest int64_t defined, whose magnitude has no
    // int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Zeros are added until one digit is left before the point: 5 with 3 decimals becomes 0005,
    // then 0.005.
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}

std::string value_text(AmountKind kind, int64_t value) {
    if (kind == AmountKind::Quantity) return fixed_text(value, 3);
    if (kind == AmountKind::Percentage) return fixed_text(value, 4) + " %";
    return fixed_text(value, 4);
}

}  // namespace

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
        case 2:
        case 5: return AmountKind::Adjustment;
        case 3:
        case 4:
        case 6: return AmountKind::Percentage;
        default: return std::nullopt;
    }
}

std::optional<std::string> amount_refusal(const AmountLimits& limits, AmountKind kind, std::string_view what,
                                          int64_t value) {
    const AmountRange& range = limits.of(kind);
    if (value >= range.least && value <= range.most) return std::nullopt;
    const std::string device = rtl::utf16_to_utf8(limits.device);
    std::string reason = std::string(what) + " " + value_text(kind, value);
    // Tested before the plain lower bound, so a range that itself reaches below zero still gets
    // the "below" wording with its least value.
    if (value < 0 && range.least >= 0) return reason + " is negative, which " + device + " does not take";
    if (value < range.least)
        return reason + " is below " + value_text(kind, range.least) + ", the least " + device + " takes";
    return reason + " is above " + value_text(kind, range.most) + ", the most " + device + " takes";
}

}  // namespace korvel::opos
