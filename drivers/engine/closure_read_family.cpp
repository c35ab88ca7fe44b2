/*
 * Generates the rows of one command from a small table of record kinds. For each kind digit in the
 * limits, closure_read_rows asks closure_read_row for the single form and, where the limits allow
 * it, for the range form as well. The output names and their checks both come from closure_kind,
 * and they must agree, because compiling a row rejects a check that names no parameter of its
 * head.
 */
#include "drivers/engine/closure_read_family.h"

#include <stdexcept>

#include "drivers/engine/row_helpers.h"

namespace korvel::engine {

namespace {

struct ClosureKind {
    std::vector<std::string> fields;   // the outputs after ErrorCode, in answer order
    std::vector<ParamRules> checks;    // the rules after those of ErrorCode
};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> names;
    for (const auto& part : parts) names.insert(names.end(), part.begin(), part.end());
    return names;
}

// The record of each kind digit.
ClosureKind closure_kind(char digit) {
    // Presence is the common rule of the closure outputs; a kind that needs more, such as the
    // integer test on Closure in kind 1, spells that output out separately.
    const Rules given = {present(-10524)};
    switch (digit) {
        case '0': {
            const auto rates = joined({{"DecRec", "DecimalsCount", "VATEnabled"}, lettered("Perc"), {"DT"}});
            return {rates, each(rates, given)};
        }
        case '1':
            return {joined({{"Closure", "Receipts"}, lettered("Tot")}),
                    chain({{{"Closure", {present(-10524), integer(-10521)}}},
                           each(joined({{"Receipts"}, lettered("Tot")}), given)})};
        case '2':   // the receipts of the net sums are not checked
            return {joined({{"Closure", "Receipts"}, lettered("Net")}),
                    chain({{{"Closure", given}}, each(lettered("Net"), given)})};
        case '3': {
            const auto taxes = joined({{"Closure", "Receipts"}, lettered("Tax")});
            return {taxes, each(taxes, given)};
        }
        case '4': {
            const std::vector<std::string> records = {"Closure", "DecRec", "ResetRec", "KLEN_NUM", "DT"};
            return {records, each(records, given)};
        }
        case '5': {
            const auto four_rates = joined({{"DecimalsCount", "VATEnabled"}, lettered("Perc", "ABCD"), {"DT"}});
            return {four_rates, each(four_rates, given)};
        }
        case '6': return {{"DT"}, each({"DT"}, given)};
    }
    // A digit outside "0" to "6" in the limits ends the building of the whole list, not just of
    // its own row.
    throw std::invalid_argument(std::string("closure reads: no record kind ") + digit);
}

// For digit 1 the single form is named CMD_114_1_0 with data "{Closure1},1"; the range form is
// CMD_114_1_1 with "{Closure1},1,{Closure2}". The kind thus stands between the two closures,
// although the head lists both closures first.
Row closure_read_row(int code, char digit, bool range) {
    const ClosureKind kind = closure_kind(digit);
    const std::string name = std::string("CMD_114_") + digit + (range ? "_1" : "_0");
    const Rules closure_number = {present(-10500), integer(-10510)};
    std::vector<ParamRules> inputs = {{"Closure1", closure_number}};
    // Closure2 gets its rules only when the head names it too; otherwise compile would refuse the
    // row.
    if (range) inputs.push_back({"Closure2", closure_number});
    return {name + (range ? "(Closure1, Closure2, " : "(Closure1, ") + "var ErrorCode, " + output_list(kind.fields) +
                ")",
            code, std::string("{Closure1},") + digit + (range ? ",{Closure2}" : ""), inputs,
            {.checks = chain({{{"ErrorCode", {present(-10524), one_of("P,F,E", -10515)}}}, kind.checks})}};
}

}  // namespace

RowList closure_read_rows(const ClosureReadLimits& limits) {
    RowList rows;
    for (char digit : limits.kinds) {
        rows.push_back(closure_read_row(limits.code, digit, false));
        // Only digits from kinds are visited, so a digit that stands in range_kinds alone yields
        // no row.
        if (limits.range_kinds.find(digit) != std::string::npos) {
            rows.push_back(closure_read_row(limits.code, digit, true));
        }
    }
    return rows;
}

}  // namespace korvel::engine
