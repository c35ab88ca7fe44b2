#include "marlune/amount_limits.h"

#include <limits>

#include "platform/rtl/codepage.h"

namespace korvel::marlune {

namespace {

constexpr int64_t kInt32Most = std::numeric_limits<int32_t>::max();

// Currency from whole units and hundredths.
constexpr int64_t units(int64_t whole, int64_t hundredths = 0) { return whole * 10000 + hundredths * 100; }

// The adapters write an amount's whole part as a 32-bit number: nothing larger can be sent.
constexpr int64_t kWrittenMost = units(kInt32Most, 99);

// Bulgarian Harvin: a sale or refund price up to 99999999.00, a payment up to 999999999.00,
// percentages within 99.00; cash and absolute adjustments take any number that can be written.
constexpr AmountLimits kHarvinBulgaria{
    .device = u"KorvelHarvinKL_BGR",
    .price = {0, units(99999999)},
    .quantity = {0, kInt32Most},
    .refund = {1, units(99999999)},
    .payment = {0, units(999999999)},
    .cash_in = {0, kWrittenMost},
    .cash_out = {0, kWrittenMost},
    .adjustment = {0, kWrittenMost},
    .percentage = {0, units(99)},
};

// Tanzania printer (also Zimbabwe): prices and absolute adjustments up to 99999999.00, a payment
// up to 999999999, percentages within 99.00; the cash sum has 9 characters, so with two decimals
// a cash in reaches 999999.99 and a cash out, with its sign, 99999.99.
constexpr AmountLimits harvin_tanzania(std::u16string_view device) {
    return {
        .device = device,
        .price = {0, units(99999999)},
        .quantity = {0, kInt32Most},
        .refund = {1, units(99999999)},
        .payment = {0, units(999999999)},
        .cash_in = {0, units(999999, 99)},
        .cash_out = {0, units(99999, 99)},
        .adjustment = {0, units(99999999)},
        .percentage = {0, units(99)},
    };
}

constexpr AmountLimits kDevices[] = {
    kHarvinBulgaria,
    harvin_tanzania(u"KorvelHarvin_TZA"),
    harvin_tanzania(u"KorvelHarvin_ZWE"),
};

// value / 10^decimals as text with that many decimals.
std::string fixed_text(int64_t value, int decimals) {
    const bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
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

const AmountLimits* amount_limits(std::u16string_view device) {
    for (const AmountLimits& limits : kDevices)
        if (limits.device == device) return &limits;
    return nullptr;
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
    if (value < 0 && range.least >= 0) return reason + " is negative, which " + device + " does not take";
    if (value < range.least)
        return reason + " is below " + value_text(kind, range.least) + ", the least " + device + " takes";
    return reason + " is above " + value_text(kind, range.most) + ", the most " + device + " takes";
}

}  // namespace korvel::marlune
