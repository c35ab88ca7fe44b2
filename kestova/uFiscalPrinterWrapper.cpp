/*
 * Converts dates and amounts between the OPOS form and the printer's form, and keeps the tax table
 * and the adjustments waiting for the next sale or subtotal. Amounts and rates travel as scaled
 * integers; floating point serves only where a currency amount is rounded or a net price is
 * divided out. Adjustments are limited and given their sign when they are stored, and a stored
 * type of 0 means that none is waiting. The tax table stays empty until fillTaxes has run, and
 * getDecimalsAndTax then hands out copies of it.
 */
#include "kestova/uFiscalPrinterWrapper.h"

#include <cmath>
#include <stdexcept>

#include "kestova/KMathTools.h"
#include "kestova/adapter_steps.h"
#include "kestova/amount_text.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

// Matches the 4 in the fpToOPOSCur overloads: one currency unit is 10^4 counts.
constexpr int64_t kCurrencyScale = 10000;
// The tax-rate scale of fillTaxes: "16.00" is held as 160000, so 100 percent is 1000000.
constexpr double kRateScale = 1000000;

void refuse_empty_date(const std::u16string& date) {
    if (date.empty()) throw std::invalid_argument("An empty date text cannot be converted");
}

}  // namespace

void TFiscalPrintersWrapper::fillTaxes(const std::u16string& enabledTax, const std::u16string& wcsTaxA,
                                       const std::u16string& wcsTaxB, const std::u16string& wcsTaxC,
                                       const std::u16string& wcsTaxD, const std::u16string& wcsTaxE,
                                       const std::u16string& wcsTaxF, const std::u16string& wcsTaxG,
                                       const std::u16string& wcsTaxH) {
    // Every flag is rewritten on each call, and positions past the end of the text count as
    // disabled: "101" enables indexes 0 and 2 only.
    for (size_t i = 0; i < enabledTaxes.size(); ++i) enabledTaxes[i] = i < enabledTax.size() && enabledTax[i] == u'1';
    const std::u16string* rates[kTaxGroups] = {&wcsTaxA, &wcsTaxB, &wcsTaxC, &wcsTaxD,
                                               &wcsTaxE, &wcsTaxF, &wcsTaxG, &wcsTaxH};
    for (size_t i = 0; i < kTaxGroups; ++i) {
        // An empty text keeps the rate from an earlier call.
        if (rates[i]->empty()) continue;
        std::u16string digits;
        // The place of the point is not looked at, so the text must carry two decimals: "8.00"
        // becomes "800", then 80000, which is 8 percent.
        for (char16_t c : rates[i]->substr(0, 5))
            if (c != u'.') digits.push_back(c);
        const std::optional<int64_t> value = read_whole(digits);
        // Checked before the multiplication so that the product fits 32 bits. A raise here leaves
        // the flags and the rates of earlier groups already changed.
        if (!value || *value > INT32_MAX / 100 || *value < INT32_MIN / 100)
            throw std::invalid_argument("'" + rtl::utf16_to_utf8(digits) + "' is not a valid integer value");
        taxVal[i] = static_cast<int32_t>(*value * 100);
    }
}

void TFiscalPrintersWrapper::convertOPOSToFPDate(const std::u16string& oposDate, std::u16string& fpDate) {
    refuse_empty_date(oposDate);
    // Positions count from 1, and starting at 7 drops the century: "31122024153045" becomes
    // "31-12-24 15:30:45".
    fpDate = characters(oposDate, 1, 2) + u"-" + characters(oposDate, 3, 2) + u"-" + characters(oposDate, 7, 2) + u" " +
             characters(oposDate, 9, 2) + u":" + characters(oposDate, 11, 2) + u":" + characters(oposDate, 13, 2);
}

void TFiscalPrintersWrapper::convertFPToOPOSDate(const std::u16string& fpDate, std::u16string& oposDate) {
    refuse_empty_date(fpDate);
    // The positions step over the separators without checking them, and the century is always
    // written as 20.
    oposDate = characters(fpDate, 1, 2) + characters(fpDate, 4, 2) + u"20" + characters(fpDate, 7, 2) + characters(fpDate, 10, 2) +
               characters(fpDate, 13, 2) + characters(fpDate, 16, 2);
}

int32_t TFiscalPrintersWrapper::Base10Pow(int32_t pow) {
    int32_t result = 1;
    // The result fits 32 bits up to a pow of 9.
    for (int32_t i = 0; i < pow; ++i) result *= 10;
    return result;
}

// The number is a whole count of printer units already, so rounding it at its own decimals
// changes nothing: it is written as it is, without a detour through floating point.
void TFiscalPrintersWrapper::formatNumber(int64_t number, int32_t decimalPlace, std::u16string& strNumber) {
    strNumber = widen(units_text(number, decimalPlace));
}

void TFiscalPrintersWrapper::formatNumber(Currency number, int32_t decimalPlace, std::u16string& strNumber) {
    const double scale = std::pow(10.0, decimalPlace);
    // 12.5 arrives as 125000; with 2 decimals that is 125000 * 100 / 10000 = 1250 printer units.
    const double units = RoundStepwise(0, 2, static_cast<double>(number.value) * scale / kCurrencyScale);
    const double amount = RoundStepwise(2, decimalPlace, units / scale);
    // The text gets two decimals whatever decimalPlace is: 130000 with 0 decimals gives 13 units
    // and "13.00".
    strNumber = widen(units_text(RoundHalfAway(amount * 100), 2));
}

int64_t TFiscalPrintersWrapper::fpToOPOSCur(int64_t num, int32_t decimalPlace) {
    // With 2 decimals e is 2, so 1250 becomes 125000; with 4 the count already is OPOS currency.
    const int32_t e = 4 - decimalPlace;
    if (e <= 0) return num;
    int64_t result = 0;
    // Overflow answers 0, which the caller cannot tell from a real zero.
    if (__builtin_mul_overflow(num, static_cast<int64_t>(Base10Pow(e)), &result)) return 0;
    return result;
}

int64_t TFiscalPrintersWrapper::fpToOPOSCur(const std::u16string& strNumber, int32_t decimalPlace) {
    int32_t e = 4 - decimalPlace;
    std::u16string digits = strNumber;
    if (const size_t point = digits.find(u'.'); point != std::u16string::npos) {
        // The decimals must be counted before the point is erased. "12.5" has one, so e is 3 and
        // 125 becomes 125000, whatever decimalPlace says.
        e = 4 - static_cast<int32_t>(digits.size() - point - 1);
        digits.erase(point, 1);
    }
    const std::optional<int64_t> value = read_whole(digits);
    if (!value) return 0;
    if (e <= 0) return *value;
    int64_t result = 0;
    if (__builtin_mul_overflow(*value, static_cast<int64_t>(Base10Pow(e)), &result)) return 0;
    return result;
}

void TFiscalPrintersWrapper::fpToOPOSCur(const std::u16string& strNumber, int32_t decimalPlace,
                                         std::u16string& strOutNumber) {
    strOutNumber = widen(std::to_string(fpToOPOSCur(strNumber, decimalPlace)));
}

int64_t TFiscalPrintersWrapper::getNetPrice(int64_t pr, int32_t vat, int32_t) {
    // At 16 percent vat is 160000, so a gross of 1160000 gives 1160000 * 1000000 / 1160000 =
    // 1000000. Multiplying as double avoids a 64-bit overflow.
    const double divisor = kRateScale + vat;
    // A rate of minus 100 percent or lower would divide by zero or flip the sign, so it answers 0.
    if (divisor <= 0) return 0;
    return Int64Of(RoundStepwise(0, 4, static_cast<double>(pr) * kRateScale / divisor));
}

namespace {

// The held value of an adjustment of OPOS type `type`.
int64_t held_adjustment(int32_t type, int64_t value) {
    constexpr int64_t kLeastPercent = 1;       // 0.0001 %
    constexpr int64_t kMostPercent = 990000;   // 99 %
    const bool percentage = type == opos::FPTR_AT_PERCENTAGE_DISCOUNT || type == opos::FPTR_AT_PERCENTAGE_SURCHARGE ||
                            type == opos::FPTR_AT_COUPON_PERCENTAGE_DISCOUNT;
    const bool discount = type == opos::FPTR_AT_AMOUNT_DISCOUNT || type == opos::FPTR_AT_PERCENTAGE_DISCOUNT ||
                          type == opos::FPTR_AT_COUPON_AMOUNT_DISCOUNT || type == opos::FPTR_AT_COUPON_PERCENTAGE_DISCOUNT;
    if (percentage) {
        if (value < kLeastPercent) value = 0;
        if (value > kMostPercent) value = kMostPercent;
    }
    // The sign comes after the limits, which therefore deal with positive values only: a
    // percentage discount of 1500000 is cut to 990000 and held as -990000.
    return discount ? Negated(value) : value;
}

}  // namespace

int32_t TFiscalPrintersWrapper::setAdjustmentOnNextSubtotal(int32_t discType, int64_t discount,
                                                            std::u16string_view Description) {
    return guarded(kFailure, [&] {
        // Computed before anything is stored: if the negation raises, the type, which marks an
        // adjustment as pending, stays as it was.
        adjustmentSubTotalVal = held_adjustment(discType, discount);
        adjustmentSubTotalType = discType;
        adjustmentSubTotalDescription = Description;
        return 0;
    });
}

int32_t TFiscalPrintersWrapper::setAdjustmentOnNextSale(int32_t myType, int64_t myValue,
                                                        std::u16string_view Description) {
    return guarded(kFailure, [&] {
        // A new adjustment replaces the one still waiting; the two never add up.
        adjustmentSellVal = held_adjustment(myType, myValue);
        adjustmentSellType = myType;
        adjustmentDescription = Description;
        return 0;
    });
}

bool TFiscalPrintersWrapper::cancelAdjustmentOnNextSale(int32_t myType, int64_t myValue) {
    const bool pending = adjustmentSellType != 0 && adjustmentSellType == myType;
    // The caller passes the value as it gave it to setAdjustmentOnNextSale, and it is converted
    // the same way before comparing: a percentage discount of 100000 matches the held -100000. On
    // a mismatch the held adjustment stays.
    if (!pending || adjustmentSellVal != held_adjustment(myType, myValue)) return false;
    adjustmentSellType = 0;
    adjustmentSellVal = 0;
    adjustmentDescription.clear();
    return true;
}

void TFiscalPrintersWrapper::getDecimalsAndTax(int32_t& decimals, TEnabledTaxes& enTaxes, TTaxValues& taxVals) {
    decimals = printerDecimals;
    enTaxes = enabledTaxes;
    taxVals = taxVal;
}

void TFiscalPrintersWrapper::clearAdjustments() {
    // The types must be reset along with the values, because the pending checks look at the types
    // alone.
    adjustmentSellType = 0;
    adjustmentSellVal = 0;
    adjustmentDescription.clear();
    adjustmentSubTotalType = 0;
    adjustmentSubTotalVal = 0;
    adjustmentSubTotalDescription.clear();
}

}  // namespace korvel::kestova
