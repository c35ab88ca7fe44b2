/*
 * Converts dates and amounts between the printer's texts and the OPOS forms, and holds the tax
 * table and the adjustments waiting for the next sale or subtotal. OPOS amounts are 64-bit counts
 * of ten-thousandths, and scaling up to them stops at the 64-bit limits instead of wrapping.
 * fillTaxes sets the table that getDecimalsAndTax hands out, while getNetPrice takes its rate as
 * an argument on the same scale. A sale adjustment and a subtotal adjustment are kept apart, one
 * of each, until a newer one replaces it or a cancel or clear method removes it.
 */
#include "marlune/adapters/FiscalPrintersWrapper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "marlune/adapters/number_text.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

namespace {

// 100 percent on the scale of taxVal (percent x 10000).
constexpr double kFullRate = 1000000.0;
constexpr int kOposDecimals = 4;

int64_t power_of_ten(int exponent) {
    int64_t p = 1;
    // The cap is there because 10^19 does not fit in int64_t. An exponent of zero or less gives 1.
    for (int i = 0; i < std::min(exponent, 18); ++i) p *= 10;
    return p;
}

int64_t saturating_multiply(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // Only two nonzero factors can overflow, so their signs alone tell which limit the true
    // product passed.
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// A value in units of 10^-decimals as ten-thousandths.
int64_t scale_to_opos(int64_t value, int decimals) {
    // 150 with 2 decimals is 1.50 and becomes 150 * 100 = 15000.
    return decimals < kOposDecimals ? saturating_multiply(value, power_of_ten(kOposDecimals - decimals)) : value;
}

// Integer part, ".", fraction padded to `decimals` digits ("0" when there are none).
std::u16string fixed_point_text(bool negative, uint64_t magnitude, int decimals) {
    // For 1205 with 2 decimals p is 100: the remainder 5 is padded to "05", the quotient is 12,
    // and the text is "12.05". With no decimals p is 1, the remainder is 0, and 12 reads "12.0".
    uint64_t p = static_cast<uint64_t>(power_of_ten(decimals));
    std::u16string fraction = decimal_text(static_cast<int64_t>(magnitude % p));
    if (decimals > 0) {
        fraction.insert(0, static_cast<size_t>(std::max(0, decimals - static_cast<int>(fraction.size()))), u'0');
    }
    // The sign comes separately because an integer part of 0 could not carry it: -5 with 2
    // decimals must read "-0.05".
    return (negative ? u"-" : u"") + decimal_text(static_cast<int64_t>(magnitude / p)) + u"." + fraction;
}

// Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude 2^63 has no
// signed form.
uint64_t magnitude_of(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// Positions past the end read as "0", so a short date still fills every place of the result.
char16_t char_at(std::u16string_view text, size_t index) { return index < text.size() ? text[index] : u'0'; }

bool is_discount(uint32_t adjustmentType) {
    return adjustmentType == opos::FPTR_AT_AMOUNT_DISCOUNT || adjustmentType == opos::FPTR_AT_PERCENTAGE_DISCOUNT ||
           adjustmentType == opos::FPTR_AT_COUPON_AMOUNT_DISCOUNT || adjustmentType == opos::FPTR_AT_COUPON_PERCENTAGE_DISCOUNT;
}

}  // namespace

void FiscalPrintersWrapper::fillTaxes(std::u16string_view enabledGroups, const TaxRateTexts& rates) {
    for (size_t i = 0; i < kTaxGroups; ++i) {
        enabledTaxes[i] = i < enabledGroups.size() && enabledGroups[i] == u'1';
        // A group without a rate text keeps the rate it had; its enabled flag has been updated all
        // the same.
        if (!rates[i]) continue;
        std::u16string digits;
        // The point is simply dropped, so the text must have two decimals: "20.00" becomes 2000
        // and then 200000, which is 20 percent x 10000.
        for (char16_t c : std::u16string_view(*rates[i]).substr(0, 5)) {
            if (c != u'.') digits.push_back(c);
        }
        taxVal[i] = read_decimal(digits) * 100;
    }
}

// Positions count from 1. The century at 5 and 6 is left out, and missing seconds become zeros:
// "311220240915" gives "31-12-24 09:15:00".
void FiscalPrintersWrapper::convertOPOSToFPDate(std::u16string_view oposDate, std::u16string& buffer) {
    auto c = [&](size_t position) { return char_at(oposDate, position - 1); };
    buffer = {c(1), c(2),  u'-', c(3),  c(4),  u'-', c(7),  c(8), u' ',
              c(9), c(10), u':', c(11), c(12), u':', c(13), c(14)};
}

// The printer's year has two digits and is always placed in 20xx: "31-12-24 09:15:30" gives
// "31122024091530".
void FiscalPrintersWrapper::convertFPToOPOSDate(std::u16string_view fpDate, std::u16string& buffer) {
    auto c = [&](size_t position) { return char_at(fpDate, position - 1); };
    buffer = {c(1), c(2), c(4), c(5), u'2', u'0', c(7), c(8), c(10), c(11), c(13), c(14), c(16), c(17)};
}

// Here `value` counts units of the last decimal, while the int64_t overload takes ten-thousandths.
// The argument's type picks the meaning: 1205 with 2 decimals is "12.05" here and "0.12" there.
void FiscalPrintersWrapper::formatNumber(int32_t value, int32_t decimals, std::u16string& buffer) {
    buffer = fixed_point_text(value < 0, magnitude_of(value), std::max(0, decimals));
}

void FiscalPrintersWrapper::formatNumber(int64_t amount, int32_t decimals, std::u16string& buffer) {
    uint64_t magnitude = magnitude_of(amount);
    int n = std::clamp(decimals, 0, kOposDecimals);
    // Surplus digits are cut, not rounded: 123456 with 2 decimals becomes 1234 and reads "12.34".
    magnitude /= static_cast<uint64_t>(power_of_ten(kOposDecimals - n));
    buffer = fixed_point_text(amount < 0, magnitude, n);
}

void FiscalPrintersWrapper::fpToOPOSCur(std::u16string_view text, int32_t decimals, std::u16string& buffer) {
    size_t dot = text.find(u'.');
    int zeros = 0;
    if (dot == std::u16string_view::npos) {
        buffer = std::u16string(text);
        zeros = kOposDecimals - decimals;
    } else {
        buffer = std::u16string(text.substr(0, dot)) + std::u16string(text.substr(dot + 1));
        // A point in the text overrides `decimals`: "12.5" has one place, so three zeros follow
        // and the result is "125000". Without a point, "1250" with 2 decimals gets two zeros and
        // gives the same.
        zeros = kOposDecimals - static_cast<int>(text.size() - dot - 1);
    }
    buffer.append(static_cast<size_t>(std::max(0, zeros)), u'0');
}

int64_t FiscalPrintersWrapper::fpToOPOSCur(std::u16string_view text, int32_t decimals) {
    size_t dot = text.find(u'.');
    if (dot == std::u16string_view::npos) return scale_to_opos(read_decimal64(text), decimals);
    std::u16string_view fraction = text.substr(dot + 1);
    int places = static_cast<int>(fraction.size());
    int64_t whole = read_decimal64(text.substr(0, dot));
    int64_t part = read_decimal64(fraction);
    // The minus stands before the integer part, so the fraction is parsed without it. In "-0.50"
    // the integer part is 0 and has no sign left; negating `part` gives -50, and scaling makes it
    // -5000.
    size_t first = text.find_first_not_of(u" \t\n\v\f\r");
    if (first != std::u16string_view::npos && text[first] == u'-') part = -part;
    int64_t value = saturating_add(saturating_multiply(whole, power_of_ten(places)), part);
    return scale_to_opos(value, places);
}

int64_t FiscalPrintersWrapper::fpToOPOSCur(int32_t value, int32_t decimals) { return scale_to_opos(value, decimals); }

// Takes the tax out of a gross amount: 10000 (1.00) at rate 200000 gives 8333.33, is cut to 8333,
// and with 2 decimals drops to 833 and 83, then returns as 8300.
int64_t FiscalPrintersWrapper::getNetPrice(int64_t gross, int32_t rate, int32_t decimals) {
    long double x = static_cast<long double>(gross) / (rate + kFullRate) * kFullRate * 10000.0L;
    long double y = x + 0.5L;
    for (int i = 0; i < kOposDecimals; ++i) y = y / 10 + 0.5L;
    constexpr long double kLimit = 9.2e18L;
    // A rate of minus 100 percent divides by zero and ends here as 0, as does a result too large
    // for the cast below.
    if (!std::isfinite(y) || std::fabs(y) > kLimit) return 0;
    int64_t n = static_cast<int64_t>(y);  // cut toward zero
    int places = std::clamp(decimals, 0, kOposDecimals);
    for (int i = 0; i < kOposDecimals - places; ++i) {
        int64_t q = n / 10;
        int64_t d = n - 10 * q;
        // Rounding goes digit by digit, so a round-up can carry into the next step: 8345 becomes
        // 835 and then 84.
        n = q + (d > 4 ? 1 : 0);
    }
    return saturating_multiply(n, power_of_ten(kOposDecimals - places));
}

int32_t FiscalPrintersWrapper::Base10Pow(int32_t exponent) {
    // Wraps like 32-bit arithmetic; from 10^32 on every product is 0 modulo 2^32.
    uint32_t p = 1;
    // Results are exact up to 10^9; an exponent of 10 already gives 1410065408.
    for (int32_t i = 0; i < std::min(exponent, 32); ++i) p *= 10;
    return static_cast<int32_t>(p);
}

int32_t FiscalPrintersWrapper::setAdjustmentOnNextSubtotal(uint32_t type, int64_t amount) {
    adjustmentSubTotalType = type;
    // Discounts are stored negated, so callers pass the plain amount for discounts and surcharges
    // alike.
    adjustmentSubTotalVal = is_discount(type) ? saturating_negate(amount) : amount;
    return 0;
}

int32_t FiscalPrintersWrapper::setAdjustmentOnNextSale(uint32_t type, int64_t amount) {
    adjustmentSellType = type;
    adjustmentSellVal = is_discount(type) ? saturating_negate(amount) : amount;
    return 0;
}

void FiscalPrintersWrapper::getDecimalsAndTax(int32_t& decimals, std::array<bool, kTaxGroups>& enabled,
                                              std::array<int32_t, kTaxGroups>& rates) {
    decimals = printerDecimals;
    enabled = enabledTaxes;
    rates = taxVal;
}

int32_t FiscalPrintersWrapper::setAdjustmentOnNextSubtotal(int32_t type, int64_t amount, std::u16string_view) {
    return setAdjustmentOnNextSubtotal(static_cast<uint32_t>(type), amount);
}

int32_t FiscalPrintersWrapper::setAdjustmentOnNextSale(int32_t type, int64_t amount, std::u16string_view) {
    return setAdjustmentOnNextSale(static_cast<uint32_t>(type), amount);
}

bool FiscalPrintersWrapper::cancelAdjustmentOnNextSale(int32_t given, int64_t amount) {
    const auto type = static_cast<uint32_t>(given);
    // The amount gets the same sign change as in setAdjustmentOnNextSale, so the caller repeats
    // the values it set. Type 0 means that nothing is pending, and a mismatch leaves the stored
    // adjustment in place.
    const int64_t stored = is_discount(type) ? saturating_negate(amount) : amount;
    if (adjustmentSellType == 0 || adjustmentSellType != type || adjustmentSellVal != stored) return false;
    adjustmentSellType = 0;
    adjustmentSellVal = 0;
    return true;
}

void FiscalPrintersWrapper::clear_sale_adjustment() {
    adjustmentSellType = 0;
    adjustmentSellVal = 0;
}

void FiscalPrintersWrapper::clear_subtotal_adjustment() {
    adjustmentSubTotalType = 0;
    adjustmentSubTotalVal = 0;
}

void FiscalPrintersWrapper::clear_adjustments() {
    clear_sale_adjustment();
    clear_subtotal_adjustment();
}

}  // namespace korvel::marlune
