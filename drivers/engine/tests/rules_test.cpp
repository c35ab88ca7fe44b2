/*
 * Runs chains of value rules over texts and compares the code of the first rule that fails, or no
 * code when all pass. A single parameterized test covers every rule kind from one table of cases,
 * most of them at a boundary or an odd spelling. A separate test covers amount_literal, which
 * turns the text of an amount into a whole number of ten-thousandths.
 */
#include "drivers/engine/rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::engine {
namespace {

struct RuleCase {
    const char* what;
    Rules rules;
    const char* text;
    // Empty means that the text passes the whole chain.
    std::optional<int32_t> failure;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a case. PrintToString
// escapes bytes that are not printable, such as those of the byte-length case.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.what << " on " << ::testing::PrintToString(c.text); }

class RuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCases, FirstFailingRuleGivesItsCode) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(first_failure(c.rules, c.text), c.failure) << c.what << " on \"" << c.text << "\"";
}

// Three different codes tell the failures apart: -10511 for a text that is no integer, -10522
// above 99 and -10512 below 1.
const Rules kInteger = {integer(-10511).at_most(99, -10522).at_least(1, -10512)};
// Here -10506 stands both for an unreadable amount and for one above the limit, while only the
// lower bound has its own code, -10507.
const Rules kPerc = {amount(-10506).at_most("99.00", -10506).at_least("-99.00", -10507)};
const Rules kQuantity = {quantity(-10508).at_most(99999999, -10508)};

// Amounts are compared after rounding to ten-thousandths: 99.00004 becomes 990000, equal to the
// limit, and passes, while 99.0001 becomes 990001 and fails. Both bounds are inclusive. Leading
// blanks, a plus sign and $ for hexadecimal are accepted in integers, but a trailing blank is not.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleCases,
    ::testing::Values(
        RuleCase{"present", {present(-10500)}, "", -10500}, RuleCase{"present", {present(-10500)}, " ", {}},
        RuleCase{"lengths count bytes", {length_at_most(2, -10502)}, "\xC0\xC1\xC2", -10502},
        RuleCase{"length at most", {length_at_most(3, -10502)}, "abc", {}},
        RuleCase{"length at least", {length_at_least(9, -10503)}, "12345678", -10503},
        RuleCase{"chain stops at the first failure", {present(-10500), length_at_most(1, -10502)}, "", -10500},
        RuleCase{"one of", {one_of("P,F", -10515)}, "F", {}},
        RuleCase{"one of is case-sensitive", {one_of("P,F", -10515)}, "p", -10515},
        RuleCase{"one of compares whole values", {one_of("P,F", -10515)}, "P,F", -10515},
        RuleCase{"one of: empty is no value", {one_of("P,F", -10515)}, "", -10515},
        RuleCase{"real", {real(-10505)}, "1.5", {}}, RuleCase{"real: decimal comma", {real(-10505)}, "1,5", -10505},
        RuleCase{"real: empty", {real(-10505)}, "", -10505}, RuleCase{"integer: leading blank", kInteger, " 12", {}},
        RuleCase{"integer: sign", kInteger, "+12", {}}, RuleCase{"integer: hexadecimal", kInteger, "$1F", {}},
        RuleCase{"integer: trailing blank", kInteger, "12 ", -10511},
        RuleCase{"integer: hex without prefix", kInteger, "1F", -10511},
        RuleCase{"integer: beyond 32 bits", {integer(-10510)}, "2147483648", -10510},
        RuleCase{"integer: above", kInteger, "100", -10522}, RuleCase{"integer: below", kInteger, "0", -10512},
        RuleCase{"integer: bounds inclusive", kInteger, "99", {}},
        RuleCase{"amount: rounds to four decimals", kPerc, "99.00004", {}},
        RuleCase{"amount: above by a ten-thousandth", kPerc, "99.0001", -10506},
        RuleCase{"amount: lower bound inclusive", kPerc, "-99.00", {}},
        RuleCase{"amount: below", kPerc, "-99.01", -10507}, RuleCase{"amount: not an amount", kPerc, "abc", -10506},
        RuleCase{"amount: decimal comma", kPerc, "1,50", -10506},
        RuleCase{"quantity: at the bound", kQuantity, "99999999", {}},
        RuleCase{"quantity: above", kQuantity, "100000000", -10508},
        RuleCase{"quantity: no lower bound", kQuantity, "-5", {}},
        RuleCase{"quantity: not a number", kQuantity, "x", -10508}));

TEST(AmountLiteral, CountsTenThousandths) {
    EXPECT_EQ(amount_literal("99.00"), 990000);
    EXPECT_EQ(amount_literal("-99.0001"), -990001);
    // The result needs more than 32 bits, so the count must be kept in a 64-bit type.
    EXPECT_EQ(amount_literal("999999999"), 9999999990000);
    // A literal with a fifth decimal is refused, whereas a checked text with one is rounded.
    EXPECT_THROW(amount_literal("1.00001"), std::invalid_argument);
    EXPECT_THROW(amount_literal("1,5"), std::invalid_argument);
    EXPECT_THROW(amount_literal(""), std::invalid_argument);
}

}  // namespace
}  // namespace korvel::engine
