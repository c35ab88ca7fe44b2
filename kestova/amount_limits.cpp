#include "kestova/amount_limits.h"

#include <limits>

#include "kestova/amount_text.h"

namespace korvel::kestova {

namespace {

struct AmountRange {
    AmountKind kind;
    int64_t least;
    int64_t most;
};

constexpr int64_t kInt64Least = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Most = std::numeric_limits<int64_t>::max();

// Currency from whole units and hundredths.
constexpr int64_t units(int64_t whole, int64_t hundredths = 0) { return whole * 10000 + hundredths * 100; }

// A number written with two decimals keeps 15 significant digits.
constexpr int64_t kFifteenDigits = units(9999999999999, 99);

// The printer's fields: a price of 9 characters with two decimals, a quantity of 9 characters
// with three, a payment of 9 significant digits. A negative quantity is the sale's own refusal
// (bad quantity), and the adapter holds a percentage within 0 to 99 whatever it is given.
constexpr AmountRange kRanges[] = {
    {AmountKind::Price, 0, units(999999, 99)},
    {AmountKind::Quantity, std::numeric_limits<int32_t>::min(), 99999999},
    {AmountKind::Refund, 1, kFifteenDigits},
    {AmountKind::Payment, 0, units(9999999, 99)},
    {AmountKind::CashIn, 0, kFifteenDigits},
    {AmountKind::CashOut, 0, kFifteenDigits},
    {AmountKind::Adjustment, 0, kFifteenDigits},
    {AmountKind::Percentage, kInt64Least, kInt64Most},
};

std::string value_text(AmountKind kind, int64_t value) {
    if (kind == AmountKind::Quantity) return units_text(value, 3);
    if (kind == AmountKind::Percentage) return units_text(value, 4) + " %";
    return units_text(value, 4);
}

}  // namespace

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

std::optional<std::string> amount_refusal(AmountKind kind, std::string_view what, int64_t value) {
    for (const AmountRange& range : kRanges) {
        if (range.kind != kind) continue;
        if (value >= range.least && value <= range.most) return std::nullopt;
        std::string reason = std::string(what) + " " + value_text(kind, value);
        if (value < 0 && range.least >= 0) return reason + " is negative, which KorvelOmbrel_KEN does not take";
        if (value < range.least)
            return reason + " is below " + value_text(kind, range.least) + ", the least KorvelOmbrel_KEN takes";
        return reason + " is above " + value_text(kind, range.most) + ", the most KorvelOmbrel_KEN takes";
    }
    return std::nullopt;
}

}  // namespace korvel::kestova
