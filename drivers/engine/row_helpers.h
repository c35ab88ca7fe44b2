#pragma once
// Helpers of the models' row files: rule chains repeated over lists of parameters, the rows that
// several command codes share with only the code (and the parameter names) changed, and the rows
// and rule lists that the models share.
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/engine/row.h"

namespace korvel::engine {

// The rows of a family that a model has, in the order of `names`; a name the family lacks is a
// fault of the model's rows (std::invalid_argument).
inline RowList rows_named(const RowList& family, std::initializer_list<std::string_view> names) {
    RowList rows;
    for (std::string_view name : names) {
        const auto row = std::find_if(family.begin(), family.end(), [&](const Row& r) {
            return r.head.starts_with(name) && r.head.size() > name.size() && r.head[name.size()] == '(';
        });
        if (row == family.end()) throw std::invalid_argument("no row " + std::string(name) + " in the family");
        rows.push_back(*row);
    }
    return rows;
}

// prefix + letter for each letter: lettered("Tot") gives TotA to TotH.
inline std::vector<std::string> lettered(std::string_view prefix, std::string_view letters = "ABCDEFGH") {
    std::vector<std::string> names;
    for (char letter : letters) names.push_back(std::string(prefix) + letter);
    return names;
}

// The same rule chain for each name, in the order of the names.
inline std::vector<ParamRules> each(const std::vector<std::string>& names, const Rules& rules) {
    std::vector<ParamRules> checks;
    for (const auto& name : names) checks.push_back({name, rules});
    return checks;
}

// Rule lists run one after the other.
inline std::vector<ParamRules> chain(std::initializer_list<std::vector<ParamRules>> parts) {
    std::vector<ParamRules> checks;
    for (const auto& part : parts) checks.insert(checks.end(), part.begin(), part.end());
    return checks;
}

// "var TotA, var TotB, ..." for a head.
inline std::string output_list(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "var " : ", var ") + name;
    return list;
}

// The daily report and its relatives (commands 69, 108, 117, 118): the option, directly followed
// by N; the answer gives the closure, the fiscal-memory total and the totals of groups A to H.
inline Row daily_report_row(std::string_view name, int code) {
    return {std::string(name) + "(Option, N, var Closure, var FM_Total, " + output_list(lettered("Tot")) + ")", code,
            "{Option}{N}",
            {{"Option", {present(-10500), one_of("0,2", -10504)}}},
            {.checks = chain({{{"Closure", {integer(-10521)}}, {"FM_Total", {present(-10524), real(-10516)}}},
                              each(lettered("Tot"), {present(-10524)})})}};
}

// A report or setting over two whole numbers sent as first "," last (commands 66, 73, 95).
inline Row number_range_row(std::string_view name, int code, const std::string& first,
                                    const std::string& last) {
    const Rules number = {present(-10500), integer(-10510)};
    return {std::string(name) + "(" + first + ", " + last + ")", code, "{" + first + "},{" + last + "}",
            {{first, number}, {last, number}}};
}

// A fiscal-memory report between two dates of at most six characters (commands 79, 94).
inline Row date_range_report_row(std::string_view name, int code) {
    const Rules date = {present(-10500), length_at_most(6, -10502)};
    return {std::string(name) + "(StartDate, EndDate)", code, "{StartDate(6)},{EndDate(6)}",
            {{"StartDate", date}, {"EndDate", date}}};
}

// The two barcode forms of command 84: type and data with one separating byte between them.
inline Row barcode_row(std::string_view name, std::string_view separator) {
    return {std::string(name) + "(BC_Type, BC_Data)", 84, "{BC_Type(1)}" + std::string(separator) + "{BC_Data(32)}",
            {{"BC_Type", {present(-10500), length_at_most(1, -10502), one_of("1,2,3,4,5", -10504)}},
             {"BC_Data", {present(-10500), length_at_most(32, -10502)}}}};
}

// The nine sums of a subtotal answer (command 51): each present and at most `tax_gh_length`
// bytes for TaxG and TaxH, 10 bytes for the others.
inline std::vector<ParamRules> subtotal_checks(size_t tax_gh_length) {
    std::vector<ParamRules> checks;
    for (const char* name : {"SubTotal", "TaxA", "TaxB", "TaxC", "TaxD", "TaxE", "TaxF", "TaxG", "TaxH"}) {
        const std::string_view n = name;
        const size_t length = n == "TaxG" || n == "TaxH" ? tax_gh_length : 10;
        checks.push_back({name, {present(-10524), length_at_most(length, -10513)}});
    }
    return checks;
}

// The fiscal settings of command 83 (multiplier, decimals, currency, enabled tax groups and the
// eight rates), written and read back in one exchange.
inline std::string fiscal_settings_outputs() {
    return "var OUTPUT_Multiplier, var OUTPUT_Decimals, var OUTPUT_Currency, var OUTPUT_EnabledT, " +
           output_list(lettered("OUTPUT_Tax"));
}

inline Answer fiscal_settings_answer() {
    return {.checks = chain({{{"OUTPUT_Multiplier", {present(-10524), one_of("0,1,2,3", -10515)}},
                              {"OUTPUT_Decimals", {present(-10524), one_of("0,2", -10515)}},
                              {"OUTPUT_Currency", {present(-10524), length_at_most(6, -10513)}},
                              {"OUTPUT_EnabledT", {present(-10524)}}},
                             each(lettered("OUTPUT_Tax"), {present(-10524), real(-10516)})})};
}

// Writes the twelve settings, joined by commas, and reads them back.
inline Row fiscal_settings_write_row(std::string_view name, int code) {
    std::string head = std::string(name) + "(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT";
    std::string data = "{INPUT_Multiplier},{INPUT_Decimals},{INPUT_Currency(6)},{INPUT_EnabledT(8)}";
    for (const auto& rate : lettered("INPUT_Tax")) {
        head += ", " + rate;
        data += ",{" + rate + "}";
    }
    head += ", " + fiscal_settings_outputs() + ")";
    return {head, code, data,
            chain({{{"INPUT_Multiplier", {present(-10500), integer(-10512).at_most(3, -10511).at_least(0, -10512)}},
                    {"INPUT_Decimals", {present(-10500), one_of("0,2", -10504)}},
                    {"INPUT_Currency", {present(-10500), length_at_most(6, -10502)}},
                    {"INPUT_EnabledT", {present(-10500), length_at_most(8, -10502)}}},
                   each(lettered("INPUT_Tax"), {present(-10500), real(-10505)})}),
            fiscal_settings_answer()};
}

// Reads the twelve settings without changing them.
inline Row fiscal_settings_read_row(std::string_view name, int code) {
    return {std::string(name) + "(" + fiscal_settings_outputs() + ")", code, "", {}, fiscal_settings_answer()};
}

}  // namespace korvel::engine
