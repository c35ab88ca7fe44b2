/*
 * Checks the number readers and writers, mostly with tables that pair a text with the value it
 * must give; std::nullopt there means that the text must be refused. Readers and writers take the
 * decimal separator from the process-wide settings, which some tests switch to a comma, so the
 * fixture gives each test the defaults and restores the earlier settings. Integers and amounts are
 * tried on both sides of their limits. The last test joins both directions: what a writer produces
 * must read back as the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/format.h"

namespace korvel::rtl {
namespace {

// Every case runs under the forced settings and restores them afterwards.
class NumberTexts : public ::testing::Test {
protected:
    void SetUp() override { saved_ = format_settings(); format_settings() = FormatSettings{}; }
    void TearDown() override { format_settings() = saved_; }
    FormatSettings saved_;
};

struct IntCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST_F(NumberTexts, IntegerReader) {
    // Hexadecimal digits give a bit pattern: "$FFFFFFFF" sets all 32 bits and is -1, while
    // "$100000000" needs a 33rd bit and fails. Decimal digits must stay in the signed range, so
    // 2147483648 fails although it would fit in 32 bits unsigned. A sign may stand before the "$",
    // and a tab does not count as a blank.
    const IntCase cases[] = {
        {"12", 12},           {" 12", 12},          {"   -7", -7},        {"+12", 12},
        {"007", 7},           {"$1F", 31},          {"$1f", 31},         {"x1F", 31},
        {"X1F", 31},          {"0x1F", 31},         {"0X1f", 31},        {"-$10", -16},
        {"$FFFFFFFF", -1},    {"2147483647", 2147483647},                {"-2147483648", INT32_MIN},
        {"12 ", std::nullopt}, {"1F", std::nullopt}, {"", std::nullopt},  {" ", std::nullopt},
        {"-", std::nullopt},  {"$", std::nullopt},  {"0x", std::nullopt}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},             {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt},    {"1.0", std::nullopt}, {"\t1", std::nullopt},
        {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"$ 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(str_to_int(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(NumberTexts, Int64ReaderUsesTheWholeRange) {
    EXPECT_EQ(str_to_int64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(str_to_int64("-9223372036854775808"), INT64_MIN);
    // One above INT64_MAX must fail instead of wrapping round to INT64_MIN.
    EXPECT_EQ(str_to_int64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(str_to_int64("2147483648"), 2147483648LL);
    EXPECT_EQ(str_to_int64("$FFFFFFFFFFFFFFFF"), -1);
}

struct CurrCase {
    const char* text;
    std::optional<int64_t> ten_thousandths;
};

// More decimals than four round to the nearest count; a tie goes to the even count.
TEST_F(NumberTexts, AmountReaderRoundsToFourDecimals) {
    // "99.00005" is 990000.5 counts, a tie that goes to 990000, while "99.000050001" lies just
    // above the tie and gives 990001. The exponent applies before rounding: "15e-5" is 1.5 counts
    // and gives 2. The range is checked on the rounded count: "-922337203685477.58085" ties back
    // to INT64_MIN and fits, but "922337203685477.58075" ties upwards to one more than INT64_MAX
    // and fails.
    const CurrCase cases[] = {
        {"99.00", 990000},      {"99.00004", 990000},  {"99.0001", 990001},   {"99.00005", 990000},
        {"-99.00005", -990000}, {"99.000050001", 990001}, {"99.00015", 990002}, {"99.00006", 990001},
        {"0.00005", 0},         {"0.00015", 2},        {"-0.00015", -2},      {"0.00025", 2},
        {"-0.00004", 0},        {"12.5", 125000},      {"3", 30000},
        {".5", 5000},           {"5.", 50000},         {" 1.25 ", 12500},     {"+1", 10000},
        {"1e2", 1000000},       {"1.5E-3", 15},        {"5e-5", 0},           {"15e-5", 2},  {"4e-6", 0},
        {"0.99995", 10000},     {"922337203685477.5807", INT64_MAX},        {"-922337203685477.5808", INT64_MIN},
        {"-922337203685477.58085", INT64_MIN},         {"922337203685477.5808", std::nullopt},
        {"922337203685477.58075", std::nullopt},
        {"1e300", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt},    {".", std::nullopt},
        {"1.2.3", std::nullopt}, {"1e", std::nullopt},  {"1e+", std::nullopt}, {"abc", std::nullopt},
        {"1 5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(str_to_curr(c.text), c.ten_thousandths) << '"' << c.text << '"';
}

struct FloatCase {
    const char* text;
    std::optional<long double> value;
};

TEST_F(NumberTexts, RealReader) {
    // A number too small for the type reads as 0, one too large fails. "0e99999" is still 0,
    // because its digits are zero whatever the exponent says.
    const FloatCase cases[] = {
        {"1.5", 1.5L},   {" -1.5 ", -1.5L}, {"+2", 2.0L},        {".25", 0.25L},        {"2.", 2.0L},
        {"1e3", 1000.0L}, {"1.5E-2", 0.015L}, {"1e-99999", 0.0L}, {"0e99999", 0.0L},
        {"1,5", std::nullopt}, {"1e99999", std::nullopt}, {"", std::nullopt},   {"-", std::nullopt},
        {"1.5x", std::nullopt}, {"e5", std::nullopt},     {"nan", std::nullopt}, {"inf", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(str_to_float(c.text), c.value) << '"' << c.text << '"';
}

// A separator without digits is no number unless the spelling lets it stand for 0; every other
// text reads the same under both spellings.
struct LoneSeparatorCase {
    const char* text;
    bool zero;  // reads as 0 where the separator may stand alone, else as under the common spelling
};

TEST_F(NumberTexts, LoneSeparatorReadsAsZeroOnlyWhereTheSpellingAllows) {
    const DecimalSpelling lone{.lone_separator_is_zero = true};
    // An exponent may follow the lone separator, as in ".e2". Two separators, or a blank between
    // separator and digit, fail under both spellings.
    const LoneSeparatorCase cases[] = {
        {".", true},  {" . ", true}, {"-.", true}, {"+.", true}, {".e2", true},
        {"", false},  {" ", false},  {"-", false}, {"..", false}, {"e2", false}, {". 5", false},
        {"12.5", false}, {" 12.5 ", false}, {"1e2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + std::string(c.text) + '"');
        if (c.zero) {
            EXPECT_EQ(str_to_float(c.text), std::nullopt);
            EXPECT_EQ(str_to_curr(c.text), std::nullopt);
            EXPECT_EQ(str_to_float(c.text, lone), 0.0L);
            EXPECT_EQ(str_to_curr(c.text, lone), 0);
        } else {
            // Comparing the two readings with each other covers refused texts and ordinary numbers
            // alike, so the table needs no expected value.
            EXPECT_EQ(str_to_float(c.text, lone), str_to_float(c.text));
            EXPECT_EQ(str_to_curr(c.text, lone), str_to_curr(c.text));
        }
    }
    format_settings().DecimalSeparator = ',';
    EXPECT_EQ(str_to_curr(",", lone), 0);
    // With a comma as separator the dot is just a wrong character, and the spelling does not help
    // it.
    EXPECT_EQ(str_to_curr(".", lone), std::nullopt);
}

TEST_F(NumberTexts, ReadersFollowTheDecimalSeparator) {
    format_settings().DecimalSeparator = ',';
    EXPECT_EQ(str_to_float("1,5"), 1.5L);
    EXPECT_EQ(str_to_float("1.5"), std::nullopt);
    EXPECT_EQ(str_to_curr("1,5"), 15000);
    EXPECT_EQ(float_to_str(1.5L), "1,5");
    EXPECT_EQ(curr_to_str(125000), "12,5");
}

TEST_F(NumberTexts, RealReaderKeepsExtendedPrecision) {
    // 2^63 + 1 needs 64 mantissa bits: exact in the 80-bit extended type, not in a double.
    static_assert(std::numeric_limits<long double>::digits >= 64);
    const auto v = str_to_float("9223372036854775809");
    ASSERT_TRUE(v);
    // Subtracting 2^63 leaves exactly the last bit. Had the text passed through a double, it would
    // have been rounded to 2^63 and the difference would be 0.
    EXPECT_EQ(*v - 9223372036854775808.0L, 1.0L);
}

TEST_F(NumberTexts, Writers) {
    EXPECT_EQ(int_to_str(-42), "-42");
    EXPECT_EQ(int_to_str(INT64_MIN), "-9223372036854775808");

    EXPECT_EQ(float_to_str(0.1L), "0.1");
    EXPECT_EQ(float_to_str(-12.5L), "-12.5");
    EXPECT_EQ(float_to_str(3.0L), "3");
    // Negative zero is written without its sign.
    EXPECT_EQ(float_to_str(-0.0L), "0");
    EXPECT_EQ(float_to_str(123456789012345.0L), "123456789012345");
    // The exponent form has a capital E, no plus sign and no padding zeros.
    EXPECT_EQ(float_to_str(1e20L), "1E20");
    EXPECT_EQ(float_to_str(1.5e-7L), "1.5E-7");

    EXPECT_EQ(float_to_str_fixed(2.345L, 2), "2.35");
    EXPECT_EQ(float_to_str_fixed(2.0L, 3), "2.000");
    // The value rounds to zero at two decimals, so the sign has to go as well.
    EXPECT_EQ(float_to_str_fixed(-0.001L, 2), "0.00");
    EXPECT_EQ(float_to_str_fixed(7.6L, 0), "8");

    EXPECT_EQ(curr_to_str(125000), "12.5");
    EXPECT_EQ(curr_to_str(30000), "3");
    EXPECT_EQ(curr_to_str(-1), "-0.0001");
    EXPECT_EQ(curr_to_str(0), "0");
    // INT64_MIN has no positive counterpart in 64 bits, so a writer that simply negated the count
    // would overflow here.
    EXPECT_EQ(curr_to_str(INT64_MIN), "-922337203685477.5808");
}

TEST_F(NumberTexts, WrittenNumbersReadBack) {
    // 1/3 has no finite decimal form, so it reads back equal only if enough digits are written for
    // the full long double precision.
    for (long double v : {0.1L, -2.5L, 1e20L, 1.5e-7L, 123.456L, 1.0L / 3})
        EXPECT_EQ(str_to_float(float_to_str(v)), v) << float_to_str(v);
    for (int64_t c : {int64_t{1}, int64_t{-1}, int64_t{990001}, INT64_MAX, INT64_MIN})
        EXPECT_EQ(str_to_curr(curr_to_str(c)), c);
}

}  // namespace
}  // namespace korvel::rtl
