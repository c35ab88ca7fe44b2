// The adapter base's conversions and the rounding routines behind them.
#include <gtest/gtest.h>

#include <limits>

#include "kestova/KMathTools.h"
#include "kestova/uOmbrel_KEN.h"

namespace korvel::kestova {
namespace {

// The base class's operations on an adapter that has no driver.
class Wrapper : public ::testing::Test {
protected:
    // With a null driver the tests can cover only operations that do not talk to the printer.
    TOmbrel_KEN adapter{nullptr};
    // Declared after adapter, which it refers to, because members are initialized in the order of
    // their declaration.
    TFiscalPrintersWrapper& w = adapter;

    // The number counts the smallest printed unit, so 1500 with 3 decimals is 1.500.
    std::u16string units(int64_t number, int32_t decimals) {
        std::u16string text;
        w.formatNumber(number, decimals, text);
        return text;
    }
    // Wrapping the number in Currency selects the other overload, in which it counts
    // ten-thousandths: 123456 is 12.3456, whatever decimals says.
    std::u16string money(int64_t ten_thousandths, int32_t decimals) {
        std::u16string text;
        w.formatNumber(Currency{ten_thousandths}, decimals, text);
        return text;
    }
};

TEST(KMathTools, RoundHalfAwayLooksAtTheFirstDecimalOnly) {
    // 2.45 gives 2 because it is not first rounded to 2.5; that kind of cascade belongs to
    // RoundStepwise.
    const std::pair<double, int64_t> cases[] = {{2.5, 3},   {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.5, 1},
                                                {-0.5, -1}, {2.45, 2},  {-2.7, -3}, {2.4999, 2}};
    for (auto [x, rounded] : cases) EXPECT_EQ(RoundHalfAway(x), rounded) << x;
}

TEST(KMathTools, RoundHalfAwayRefusesWhatNoInt64Carries) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    // 2 to the 63rd is the first double above the int64 range. Below the negative end, doubles lie
    // 2048 apart, so that case is the nearest one out of range.
    for (double x : {kNaN, kInf, -kInf, 0x1p63, -0x1p63 - 2048, 1e308, -1e308})
        EXPECT_THROW(RoundHalfAway(x), NumberOutOfRange) << x;
    // Just under 2 to the 63rd, doubles lie 1024 apart, which makes INT64_MAX - 1023 the largest
    // result. The negative end itself is representable and accepted.
    const std::pair<double, int64_t> edges[] = {{0x1p63 - 1024, INT64_MAX - 1023}, {-0x1p63, INT64_MIN}, {-0.0, 0}};
    for (auto [x, rounded] : edges) EXPECT_EQ(RoundHalfAway(x), rounded) << x;
    // The value alone would fit, but the step at two decimals multiplies it by 100 and reaches 2
    // to the 63rd.
    EXPECT_THROW(RoundStepwise(0, 2, 0x1p63 / 100), NumberOutOfRange) << "a step beyond the range";
    EXPECT_THROW(Negated(INT64_MIN), NumberOutOfRange);
    EXPECT_EQ(Negated(INT64_MAX), INT64_MIN + 1);
}

TEST(KMathTools, RoundStepwiseCascades) {
    // Rounding starts at 4 decimals and drops one place at a time: 1234.4445, 1234.445, 1234.45,
    // 1234.5, 1235. A single rounding, as on the next line, gives 1234.
    EXPECT_DOUBLE_EQ(RoundStepwise(0, 4, 1234.44449), 1235);
    EXPECT_DOUBLE_EQ(RoundStepwise(0, 0, 1234.44449), 1234) << "one rounding at 0 decimals";
    EXPECT_DOUBLE_EQ(RoundStepwise(2, 2, 0.125), 0.13);
}

TEST_F(Wrapper, FormatNumberForPrinterUnits) {
    EXPECT_EQ(units(1500, 3), u"1.500");
    EXPECT_EQ(units(-1234, 2), u"-12.34");
    EXPECT_EQ(units(7, 0), u"7");
    EXPECT_EQ(units(-5, 2), u"-0.05");
    EXPECT_EQ(units(0, 3), u"0.000");
}

TEST_F(Wrapper, FormatNumberForCurrencyRoundsStepwiseToPrinterUnits) {
    EXPECT_EQ(money(123456, 2), u"12.35");
    EXPECT_EQ(money(123449, 2), u"12.35") << "1234.49 units become 1234.5 and then 1235";
    EXPECT_EQ(money(50000, 2), u"5.00");
    EXPECT_EQ(money(-15000, 2), u"-1.50");
    // At 0 decimals the amount is rounded to 12 whole units and still printed with two places,
    // just as the case with 3 decimals below.
    EXPECT_EQ(money(123456, 0), u"12.00");
    EXPECT_EQ(money(123456, 3), u"12.35");
    EXPECT_EQ(money(-40, 2), u"0.00") << "no negative zero";
    EXPECT_EQ(money(9'000'000'000'000, 2), u"900000000.00") << "amounts beyond 32 bits";
    EXPECT_EQ(money(9'000'000'000'000'000'000, 2), u"900000000000000.00");
    // The upper limit depends on the decimals: INT64_MAX / 10 is refused at 3, while the almost
    // ten times larger amount above passes at 2.
    const std::pair<int64_t, int32_t> beyond[] = {{INT64_MAX, 2}, {INT64_MAX / 10, 3}};
    for (auto [number, decimals] : beyond) EXPECT_THROW(money(number, decimals), NumberOutOfRange) << number;
}

TEST_F(Wrapper, FpToOPOSCurFromText) {
    // A point in the text decides the scale, so "12.50" gives 125000 with 2 decimals and with 0.
    // Without a point the decimals place it: "1250" with 2 is 12.50. Digits after the fourth
    // decimal are not cut, so "1.234567" gives 1234567. Text that is no number gives 0 and does
    // not throw.
    const std::tuple<std::u16string, int32_t, int64_t> cases[] = {
        {u"12.50", 2, 125000}, {u"12.50", 0, 125000}, {u"1250", 2, 125000}, {u"7", 0, 70000},
        {u"12.5", 2, 125000},  {u"125", 1, 125000},   {u"-3.20", 2, -32000}, {u"1.234567", 2, 1234567},
        {u"1.23456", 2, 123456}, {u"", 2, 0},          {u"abc", 2, 0},        {u"1.2.3", 2, 0},
        {u"99999999999999", 2, 9999999999999900}};
    for (const auto& [text, decimals, value] : cases)
        EXPECT_EQ(w.fpToOPOSCur(text, decimals), value) << std::string(text.begin(), text.end());
    std::u16string out;
    w.fpToOPOSCur(u"12.5", 2, out);
    EXPECT_EQ(out, u"125000");
}

TEST_F(Wrapper, FpToOPOSCurFromPrinterUnitsIn64Bits) {
    // Two decimals leave two more to reach ten-thousandths, so 1250 is multiplied by 100. From 4
    // decimals on the number stays as it is, as the two 5s show.
    EXPECT_EQ(w.fpToOPOSCur(int64_t{1250}, 2), 125000);
    EXPECT_EQ(w.fpToOPOSCur(int64_t{5}, 4), 5);
    EXPECT_EQ(w.fpToOPOSCur(int64_t{5}, 6), 5);
    EXPECT_EQ(w.fpToOPOSCur(int64_t{3'000'000'000}, 2), 300'000'000'000) << "no 32-bit overflow";
}

TEST_F(Wrapper, NetPriceOnTheScaleOfTheTaxTable) {
    w.fillTaxes(u"1", u"16.00", u"", u"", u"", u"", u"", u"", u"");
    int32_t decimals = 0;
    TEnabledTaxes enabled{};
    TTaxValues rates{};
    w.getDecimalsAndTax(decimals, enabled, rates);
    ASSERT_EQ(rates[0], 160000);
    // The rate 160000 is 16 percent, so the net price is 1160000 divided by 1.16.
    EXPECT_EQ(w.getNetPrice(1160000, rates[0], 2), 1000000) << "116.00 with 16 % in it is 100.00 net";
    EXPECT_EQ(w.getNetPrice(0, rates[0], 2), 0);
}

TEST_F(Wrapper, FillTaxes) {
    // Each digit of the first text switches one tax on or off; a text shorter than eight digits,
    // as in the second call, leaves the rest off.
    w.fillTaxes(u"11000000", u"16.00", u"", u"", u"", u"", u"", u"", u"");
    int32_t decimals = 0;
    TEnabledTaxes enabled{};
    TTaxValues rates{};
    w.getDecimalsAndTax(decimals, enabled, rates);
    EXPECT_EQ(enabled, (TEnabledTaxes{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(rates[0], 160000);
    EXPECT_EQ(rates[1], 0) << "an empty rate text leaves the rate as it was";
    w.fillTaxes(u"11", u"16.0", u"0.00", u"", u"", u"", u"", u"", u"");
    w.getDecimalsAndTax(decimals, enabled, rates);
    EXPECT_EQ(enabled, (TEnabledTaxes{true, true, false, false, false, false, false, false}));
    // The digits are taken without regard to the point: "16.00" gives 160000, but "16.0" gives a
    // tenth of that.
    EXPECT_EQ(rates[0], 16000);
    EXPECT_EQ(rates[1], 0);
    // An unreadable rate throws, unlike fpToOPOSCur, which turns unreadable text into 0.
    EXPECT_THROW(w.fillTaxes(u"1", u"1x.00", u"", u"", u"", u"", u"", u"", u""), std::invalid_argument);
}

TEST_F(Wrapper, DateConversions) {
    std::u16string out;
    w.convertFPToOPOSDate(u"05-03-24 14:07:59", out);
    EXPECT_EQ(out, u"05032024140759");
    w.convertFPToOPOSDate(u"31-12-99 23:59:00", out);
    EXPECT_EQ(out, u"31122099235900") << "the century is always 20";
    w.convertOPOSToFPDate(u"05032024140759", out);
    EXPECT_EQ(out, u"05-03-24 14:07:59");
    // The characters are placed by position. Without seconds the last separator is still written,
    // so the text ends in a colon.
    w.convertOPOSToFPDate(u"311220251530", out);
    EXPECT_EQ(out, u"31-12-25 15:30:");
    EXPECT_THROW(w.convertOPOSToFPDate(u"", out), std::invalid_argument);
    EXPECT_THROW(w.convertFPToOPOSDate(u"", out), std::invalid_argument);
}

TEST_F(Wrapper, Base10Pow) {
    EXPECT_EQ(w.Base10Pow(0), 1);
    // A negative exponent gives 1 and not a fraction.
    EXPECT_EQ(w.Base10Pow(-3), 1);
    EXPECT_EQ(w.Base10Pow(9), 1000000000);
}

}  // namespace
}  // namespace korvel::kestova
