// The conversions that the adapter base does itself: tax table, dates, amounts, net price,
// pending adjustments. No server is involved.
#include <gtest/gtest.h>

#include "marlune/adapters/HarvinKL_BGR.h"
#include "marlune/adapters/line_amount.h"

namespace korvel::marlune {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own adapter, and a tax
// table filled in one test cannot reach another.
class Conversions : public ::testing::Test {
protected:
    // The 64-bit parameter picks the currency overload of formatNumber, which reads the value with
    // four implied decimals and uses the second argument only for the places written. The 32-bit
    // helper below picks the quantity overload, where that argument is also the value's scale:
    // 1500 with 3 is 1.500.
    std::u16string amount_text(int64_t amount, int32_t decimals) {
        std::u16string text;
        adapter.formatNumber(amount, decimals, text);
        return text;
    }
    std::u16string quantity_text(int32_t value, int32_t decimals) {
        std::u16string text;
        adapter.formatNumber(value, decimals, text);
        return text;
    }
    std::array<int32_t, kTaxGroups> rates() {
        int32_t decimals = 0;
        std::array<bool, kTaxGroups> enabled{};
        std::array<int32_t, kTaxGroups> values{};
        adapter.getDecimalsAndTax(decimals, enabled, values);
        return values;
    }
    std::array<bool, kTaxGroups> enabled_groups() {
        int32_t decimals = 0;
        std::array<bool, kTaxGroups> enabled{};
        std::array<int32_t, kTaxGroups> values{};
        adapter.getDecimalsAndTax(decimals, enabled, values);
        return enabled;
    }

    HarvinKL_BGR adapter;
};

TEST_F(Conversions, FillTaxesReadsTheFirstFiveCharactersOfEachRateTimesOneHundred) {
    // The digits of the characters read are taken without their point and multiplied by 100: 18.00
    // gives 1800, then 180000. The text 1101 switches groups 1, 2 and 4 on and group 3 off; groups
    // 5 to 8 have no character. The absent rate and the text without digits both read 0 here.
    adapter.fillTaxes(u"1101", {u"18.00", u"9.00", u"0.00", u"12.5", u"100.00", u"7.125", std::nullopt, u"abc"});
    EXPECT_EQ(rates(), (std::array<int32_t, 8>{180000, 90000, 0, 12500, 100000, 712500, 0, 0}));
    EXPECT_EQ(enabled_groups(), (std::array<bool, 8>{true, true, false, true, false, false, false, false}))
        << "groups beyond the end of the text are disabled";

    // The second call works on the table the first one left: the absent rate keeps 180000, while
    // the empty text turns off groups that were on.
    adapter.fillTaxes(u"", {std::nullopt, u"20.00"});
    EXPECT_EQ(rates()[0], 180000) << "an absent rate keeps its value";
    EXPECT_EQ(rates()[1], 200000);
    EXPECT_EQ(enabled_groups()[0], false);
}

TEST_F(Conversions, DatesMoveBetweenTheOposAndThePrinterForm) {
    std::u16string text;
    // Twelve digits carry no seconds, so 00 is written, and of the year 2024 only 24 is kept.
    adapter.convertOPOSToFPDate(u"310120241530", text);
    EXPECT_EQ(text, u"31-01-24 15:30:00");
    adapter.convertOPOSToFPDate(u"31012024153007", text);
    EXPECT_EQ(text, u"31-01-24 15:30:07");
    // Only the length is checked, not the content: 17 is the length of a full printer date such as
    // 31-01-24 15:30:07.
    adapter.convertOPOSToFPDate(u"3101", text);
    EXPECT_EQ(text.size(), 17u) << "a short text is padded, not overrun";

    // The way back adds the century 20 and drops the separators, giving the 14 digits
    // ddmmyyyyhhmmss. An empty text still gives 14 characters.
    adapter.convertFPToOPOSDate(u"31-01-24 15:30:07", text);
    EXPECT_EQ(text, u"31012024153007");
    adapter.convertFPToOPOSDate(u"", text);
    EXPECT_EQ(text.size(), 14u);
}

TEST_F(Conversions, QuantitiesAreWrittenWithTheirDecimals) {
    EXPECT_EQ(quantity_text(1000, 3), u"1.000");
    EXPECT_EQ(quantity_text(1500, 3), u"1.500");
    EXPECT_EQ(quantity_text(1, 3), u"0.001");
    // With no decimals a point and one zero are still written.
    EXPECT_EQ(quantity_text(25, 0), u"25.0");
    EXPECT_EQ(quantity_text(-1500, 3), u"-1.500");
}

TEST_F(Conversions, AmountsAreCutToThePrinterDecimals) {
    struct Case {
        int64_t amount;
        int32_t decimals;
        std::u16string text;
    };
    // The amounts have four implied decimals, so 125000 is 12.50. Places beyond those asked for
    // are cut, not rounded: 123456 is 12.3456 and gives 12.34. Asking for six places gives no more
    // than the four there are. The last case is the smallest 64-bit value, which has no positive
    // counterpart, so its digits cannot be had by plain negation.
    for (const Case& c : std::vector<Case>{{125000, 2, u"12.50"},
                                           {-125000, 2, u"-12.50"},
                                           {123456, 2, u"12.34"},
                                           {5, 2, u"0.00"},
                                           {10000, 0, u"1.0"},
                                           {123456, 6, u"12.3456"},
                                           {-5, 4, u"-0.0005"},
                                           // beyond 32 bits of currency units
                                           {500000000000000, 2, u"50000000000.00"},
                                           {INT64_MIN, 4, u"-922337203685477.5808"}})
        EXPECT_EQ(amount_text(c.amount, c.decimals), c.text) << c.amount << " with " << c.decimals;
}

TEST_F(Conversions, PrinterTextsBecomeOposCurrencyDigits) {
    struct Case {
        std::u16string text;
        int32_t decimals;
        std::u16string digits;
    };
    // A text with a point has its fraction filled up to four places, so 12.5 becomes 125000. A
    // text without one counts the printer's smallest units: 1250 at two decimals is 12.50 and gets
    // two zeros, while at four or more decimals nothing is added.
    for (const Case& c : std::vector<Case>{{u"12.5", 2, u"125000"},
                                           {u"12.50", 2, u"125000"},
                                           {u"1250", 2, u"125000"},
                                           {u"-3.75", 2, u"-37500"},
                                           {u"1.23456", 2, u"123456"},
                                           {u"1250", 4, u"1250"},
                                           {u"1250", 6, u"1250"}}) {
        std::u16string digits;
        adapter.fpToOPOSCur(c.text, c.decimals, digits);
        EXPECT_EQ(digits, c.digits);
    }
}

TEST_F(Conversions, PrinterTextsAndUnitsBecomeOposCurrencyAmounts) {
    EXPECT_EQ(adapter.fpToOPOSCur(u"12.50", 2), 125000);
    EXPECT_EQ(adapter.fpToOPOSCur(u"-1.50", 2), -15000);
    // The whole part of this text reads as 0, which has no sign, so the minus has to be taken from
    // the text itself.
    EXPECT_EQ(adapter.fpToOPOSCur(u"-0.50", 2), -5000) << "the sign of the text applies to the fraction";
    // Without a point the number counts hundredths at two decimals: 7 times 100 gives 700, which
    // is 0.07.
    EXPECT_EQ(adapter.fpToOPOSCur(u"7", 2), 700);
    EXPECT_EQ(adapter.fpToOPOSCur(u"0.005", 2), 50);
    EXPECT_EQ(adapter.fpToOPOSCur(u"", 2), 0);
    EXPECT_EQ(adapter.fpToOPOSCur(u"30000000000.00", 2), 300000000000000) << "day totals beyond 32 bits";
    EXPECT_EQ(adapter.fpToOPOSCur(u"3000000000", 2), 300000000000);
    // The integer overload scales whole printer units up to four decimals, here by 100. With five
    // decimals there is nothing to scale up, and the value comes back as it is.
    EXPECT_EQ(adapter.fpToOPOSCur(1250, 2), 125000);
    EXPECT_EQ(adapter.fpToOPOSCur(1250, 5), 1250);
}

TEST_F(Conversions, NetPriceUsesTheRateScaleOfTheTaxTable) {
    // The table holds 25.00 as 250000, so 100 % is 1000000 on this scale. The net price is the
    // amount times 1000000 over 1000000 plus the rate: 125000 times 1000000 over 1250000 is
    // 100000.
    adapter.fillTaxes(u"11", {u"25.00", u"20.00"});
    EXPECT_EQ(adapter.getNetPrice(125000, rates()[0], 2), 100000) << "12.50 at 25 % is 10.00 net";
    EXPECT_EQ(adapter.getNetPrice(120000, rates()[1], 2), 100000);
    EXPECT_EQ(adapter.getNetPrice(125000, 0, 2), 125000);
}

TEST_F(Conversions, NetPriceRoundsDigitByDigit) {
    EXPECT_EQ(adapter.getNetPrice(125050, 0, 2), 125100) << "half a cent rounds up";
    EXPECT_EQ(adapter.getNetPrice(125049, 0, 2), 125100) << "12.5049 rounds by way of 12.505";
    EXPECT_EQ(adapter.getNetPrice(125044, 0, 2), 125000);
    EXPECT_EQ(adapter.getNetPrice(-125050, 0, 2), -125000) << "negative amounts are cut toward zero";
    // Four decimals are the full scale of the amount, so no digit is dropped.
    EXPECT_EQ(adapter.getNetPrice(125049, 0, 4), 125049);
    // This rate makes 1000000 plus the rate zero; the result is 0 instead of a division by zero.
    EXPECT_EQ(adapter.getNetPrice(125000, -1000000, 2), 0) << "a rate of -100 % has no net price";
}

TEST_F(Conversions, Base10Pow) {
    EXPECT_EQ(adapter.Base10Pow(0), 1);
    // A negative exponent gives 1, the same as zero, so a scale difference below zero leaves a
    // value unchanged when multiplied.
    EXPECT_EQ(adapter.Base10Pow(-3), 1);
    EXPECT_EQ(adapter.Base10Pow(4), 10000);
    // The largest power of ten that a signed 32-bit integer holds.
    EXPECT_EQ(adapter.Base10Pow(9), 1000000000);
}

// A sale line's amount is known only where the printer cannot round it: every number sent fits
// the printer's places, and so do price times quantity and its percentage.
TEST(LineAmount, IsKnownOnlyWhereThePrinterHasNothingToRound) {
    // The adjustment comes in with its sign already set, so a discount is negative here. That
    // differs from setAdjustmentOnNextSale, which takes a positive value and a type. For types 3
    // and 4 it is a percentage in which 100000 is 10 %.
    struct Case {
        const char* what;
        int64_t unit_price;  // OPOS currency
        int32_t quantity;    // thousandths
        uint32_t type;
        int64_t adjustment;
        int32_t decimals;
        std::optional<int64_t> amount;
    };
    // For 1.25 times 2 the sum is 12500 times 2000 over 1000, or 25000. 1.20 less 10 % is 1.08
    // exactly and so is known; 1.25 less 10 % is 1.125, and 0.33 times 0.500 is 0.165, neither of
    // which fits two places. With no decimals 0.50 cannot even be sent as a price.
    const Case cases[] = {
        {"1.25 times 2", 12500, 2000, 0, 0, 2, 25000},
        {"1.20 less 10 %", 12000, 1000, 3, -100000, 2, 10800},
        {"2.30 less 10 %", 23000, 1000, 3, -100000, 2, 20700},
        {"2.00 and 5 % more", 20000, 1000, 4, 50000, 2, 21000},
        {"3.50 less 0.40", 35000, 1000, 1, -4000, 2, 31000},
        {"a void: -1.25 times 2", -12500, 2000, 0, 0, 2, -25000},
        {"0.33 times 0.500 leaves half a cent", 3300, 500, 0, 0, 2, std::nullopt},
        {"1.25 less 10 % leaves half a cent", 12500, 1000, 3, -100000, 2, std::nullopt},
        {"a price of 1.2345", 12345, 1000, 0, 0, 2, std::nullopt},
        {"an amount off with a third place", 35000, 1000, 1, -4005, 2, std::nullopt},
        {"whole units: 3 times 2", 30000, 2000, 0, 0, 0, 60000},
        {"whole units: 0.50 is cut off", 5000, 1000, 0, 0, 0, std::nullopt},
        {"an adjustment type of no sale", 35000, 1000, 5, -4000, 2, std::nullopt},
    };
    // The optional values are compared whole: an unknown amount equals only another unknown one,
    // so a result of 0 would not pass for it.
    for (const Case& c : cases)
        EXPECT_EQ(exact_line_amount(c.unit_price, c.quantity, c.type, c.adjustment, c.decimals), c.amount) << c.what;
}

}  // namespace
}  // namespace korvel::marlune
