/*
 * Builds the rows of the fiscal-memory reports and of the last record's date and time. The range
 * reports come from shared row helpers, given only a method name, a code and, for number ranges,
 * the parameter names. Command 86 is written out twice, once with the answer whole and once cut
 * into six pieces.
 */
#include "drivers/engine/family/fiscal_memory_reports.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList fiscal_memory_reports_rows(const FiscalMemoryReportsLimits& limits) {
    const Rules two_characters = {present(-10524), length_at_most(2, -10513)};
    // Both branches list the pieces in the order of the method's outputs. The lengths are upper
    // bounds only, so a one-character day passes.
    const std::vector<ParamRules> record_time =
        limits.record_time_lengths_checked
            ? chain({each({"DD", "MM"}, two_characters),
                     {{"YYYY", {present(-10524), length_at_most(4, -10513)}}},
                     each({"HH", "MMM", "SS"}, two_characters)})
            : each({"DD", "MM", "YYYY", "HH", "MMM", "SS"}, {present(-10524)});
    // Positions count from 1: 05.03.2024 14:07:09 gives DD 05, YYYY 2024 from place 7 and MMM 07
    // from place 15.
    return {
        number_range_row("CMD_73_0_0", 73, "StartRec", "EndRec"),
        date_range_report_row("CMD_79_0_0", 79),
        {"CMD_86_0_0(var LFMR_DT)", 86, "T", {},
         {.checks = {{"LFMR_DT", {present(-10524), length_at_most(19, -10513)}}}}},
        // dd.mm.yyyy hh:mm:ss; the characters between the fields are not looked at.
        {"CMD_86_0_1(var DD, var MM, var YYYY, var HH, var MMM, var SS)", 86, "T", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 4}, {12, 2}, {15, 2}, {18, 2}}), .checks = record_time}},
        date_range_report_row("CMD_94_0_0", 94),
        number_range_row("CMD_95_0_0", 95, "StartNumber", "EndNumber"),
    };
}

}  // namespace korvel::engine::family
