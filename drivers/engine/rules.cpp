/*
 * Builds the check rules that rows list and runs a chain of them over one parameter's text. The
 * builders return plain values, which at_most and at_least refine by returning changed copies, and
 * the result is stored in the Rule variant. first_failure visits the rules in turn with a
 * RuleCheck, whose overloads give the rule's code on failure and nothing on a pass. Amount bounds
 * are parsed when the rule is built, so a malformed one throws there and not during a check.
 */
#include "drivers/engine/rules.h"

#include <stdexcept>

namespace korvel::engine {

namespace {

// Works on a copy and returns the concrete rule type, so calls chain in either order; a repeated
// call replaces the earlier bound.
template <class Rule, class Value>
Rule with_max(Rule rule, Value v, int32_t code) {
    rule.max = Bound<Value>{v, code};
    return rule;
}

template <class Rule, class Value>
Rule with_min(Rule rule, Value v, int32_t code) {
    rule.min = Bound<Value>{v, code};
    return rule;
}

// The bound checks of a number that has been read.
template <class Value>
std::optional<int32_t> out_of_bounds(const NumberRule<Value>& rule, Value v) {
    // With at_most(16, -10511).at_least(1, -10512), 17 gives -10511, 0 gives -10512, and both 1
    // and 16 pass.
    if (rule.max && v > rule.max->value) return rule.max->code;
    if (rule.min && v < rule.min->value) return rule.min->code;
    return std::nullopt;
}

template <class Value, class Read>
std::optional<int32_t> check_number(const NumberRule<Value>& rule, std::string_view text, Read read) {
    const auto v = read(text);
    // Unreadable text ends here, so the bounds only ever see a real number.
    if (!v) return rule.unreadable;
    return out_of_bounds<Value>(rule, static_cast<Value>(*v));
}

struct RuleCheck {
    std::string_view text;
    rtl::DecimalSpelling spelling;

    // Only an empty text fails; a single blank counts as present.
    std::optional<int32_t> operator()(const Present& r) const {
        return text.empty() ? std::optional<int32_t>(r.code) : std::nullopt;
    }
    std::optional<int32_t> operator()(const LengthAtMost& r) const {
        return text.size() > r.bytes ? std::optional<int32_t>(r.code) : std::nullopt;
    }
    std::optional<int32_t> operator()(const LengthAtLeast& r) const {
        return text.size() < r.bytes ? std::optional<int32_t>(r.code) : std::nullopt;
    }
    std::optional<int32_t> operator()(const OneOf& r) const {
        for (const auto& v : r.values) {
            if (v == text) return std::nullopt;
        }
        return r.code;
    }
    std::optional<int32_t> operator()(const Real& r) const {
        return rtl::str_to_float(text, spelling) ? std::nullopt : std::optional<int32_t>(r.code);
    }
    // Unlike the amount and quantity readers, this one takes no decimal spelling.
    std::optional<int32_t> operator()(const IntegerRule& r) const {
        return check_number<int32_t>(r, text, rtl::str_to_int);
    }
    std::optional<int32_t> operator()(const AmountRule& r) const {
        const auto read = [this](std::string_view t) { return rtl::str_to_curr(t, spelling); };
        return check_number<int64_t>(r, text, read);
    }
    std::optional<int32_t> operator()(const QuantityRule& r) const {
        const auto read = [this](std::string_view t) { return rtl::str_to_float(t, spelling); };
        return check_number<long double>(r, text, read);
    }
};

}  // namespace

IntegerRule IntegerRule::at_most(int32_t v, int32_t code) const { return with_max(*this, v, code); }
IntegerRule IntegerRule::at_least(int32_t v, int32_t code) const { return with_min(*this, v, code); }
AmountRule AmountRule::at_most(std::string_view v, int32_t code) const {
    return with_max(*this, amount_literal(v), code);
}
AmountRule AmountRule::at_least(std::string_view v, int32_t code) const {
    return with_min(*this, amount_literal(v), code);
}
QuantityRule QuantityRule::at_most(long double v, int32_t code) const { return with_max(*this, v, code); }
QuantityRule QuantityRule::at_least(long double v, int32_t code) const { return with_min(*this, v, code); }

Present present(int32_t code) { return {code}; }
LengthAtMost length_at_most(size_t bytes, int32_t code) { return {bytes, code}; }
LengthAtLeast length_at_least(size_t bytes, int32_t code) { return {bytes, code}; }
Real real(int32_t code) { return {code}; }
// The inner braces fill the NumberRule base; with both bounds empty, any readable integer passes.
IntegerRule integer(int32_t not_an_integer) { return {{not_an_integer, {}, {}}}; }
AmountRule amount(int32_t not_an_amount) { return {{not_an_amount, {}, {}}}; }
QuantityRule quantity(int32_t not_a_number) { return {{not_a_number, {}, {}}}; }

OneOf one_of(std::string_view comma_separated_values, int32_t code) {
    OneOf rule{{}, code};
    size_t start = 0;
    while (true) {
        const size_t comma = comma_separated_values.find(',', start);
        // Without a further comma the count is huge and substr stops at the end: "0,2" gives "0",
        // then "2". Blanks and empty pieces are kept as values.
        rule.values.emplace_back(comma_separated_values.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return rule;
}

// Order decides the code: under {present(-10500), integer(-10510)} an empty text gives -10500. An
// empty chain passes everything.
std::optional<int32_t> first_failure(const Rules& rules, std::string_view text, rtl::DecimalSpelling spelling) {
    for (const auto& rule : rules) {
        if (auto code = std::visit(RuleCheck{text, spelling}, rule)) return code;
    }
    return std::nullopt;
}

int64_t amount_literal(std::string_view text) {
    // Kept for the error messages, since the sign is stripped from text below.
    const std::string original(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int64_t whole = 0;
    int64_t fraction = 0;
    int decimals = -1;  // -1: no decimal point yet
    bool digits = false;
    for (char c : text) {
        // A second point fails this test and the digit test, so it throws.
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && decimals < 4) {
            // A fifth decimal is refused, not rounded.
            digits = true;
            if (decimals < 0) {
                whole = whole * 10 + (c - '0');
            } else {
                fraction = fraction * 10 + (c - '0');
                ++decimals;
            }
        } else {
            throw std::invalid_argument("not an amount literal: " + original);
        }
    }
    // Catches "", "-" and ".", which pass the loop without a digit.
    if (!digits) throw std::invalid_argument("not an amount literal: " + original);
    // Scales the fraction to four places: "99.5" has fraction 5 and one decimal, so it becomes
    // 5000 and the count 995000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) fraction *= 10;
    const int64_t count = whole * 10000 + fraction;
    // The sign covers whole and fraction together: "-99.0001" gives -990001.
    return negative ? -count : count;
}

}  // namespace korvel::engine
