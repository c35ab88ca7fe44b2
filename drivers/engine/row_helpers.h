#pragma once
// Helpers of the models' row files: rule chains repeated over lists of parameters, and the rows
// that several command codes share with only the code (and the parameter names) changed.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/engine/row.h"

namespace korvel::engine {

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

}  // namespace korvel::engine
