// Fiscal memory, day totals and reports (commands 64 to 73, 79, 86).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList fiscal_memory_reports_rows() {
    const Rules counter = {present(-10524), integer(-10521)};
    const Rules sum = {present(-10524), real(-10516)};
    const Rules two_characters = {present(-10524), length_at_most(2, -10513)};
    return {
        {"CMD_64_0_0(var ErrCode, var LastFiscNum, var TotA, var TotB, var TotC, var TotD, var TotE, var TotF, "
         "var TaxG, var TaxH, var ClosureDate)",
         64, "", {},
         {.split = Split::first_character(), .checks = {{"ErrCode", {present(-10524), one_of("P,F", -10515)}}}}},
        {"CMD_65_0_0(Option, var TotA, var TotB, var TotC, var TotD, var TotE, var TotF, var TaxG, var TaxH)", 65,
         "{Option}", {{"Option", {present(-10500), one_of("0,1", -10504)}}},
         {.checks = each({"TotA", "TotB", "TotC", "TotD", "TotE", "TotF", "TaxG", "TaxH"}, {present(-10524)})}},
        number_range_row("CMD_66_0_0", 66, "START_NUM", "END_NUM"),
        {"CMD_66_0_1(var START_NUM, var END_NUM, var CURRENT)", 66, "", {},
         {.checks = each({"START_NUM", "END_NUM", "CURRENT"}, counter)}},
        {"CMD_68_0_0(var Logical)", 68, "", {}, {.checks = {{"Logical", counter}}}},
        daily_report_row("CMD_69_0_0", 69),
        {"CMD_70_0_0(Amount, var ExitCode, var CashSum, var ServIn, var ServOut)", 70, "{Amount}",
         {{"Amount", {real(-10505)}}},
         {.checks = chain({{{"ExitCode", {one_of("P,F", -10515)}}}, each({"CashSum", "ServIn", "ServOut"}, sum)})}},
        {"CMD_71_0_0()", 71, ""},
        number_range_row("CMD_73_0_0", 73, "StartRec", "EndRec"),
        date_range_report_row("CMD_79_0_0", 79),
        {"CMD_86_0_0(var LFMR_DT)", 86, "T", {},
         {.checks = {{"LFMR_DT", {present(-10524), length_at_most(19, -10513)}}}}},
        {"CMD_86_0_1(var DD, var MM, var YYYY, var HH, var MMM, var SS)", 86, "T", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 4}, {12, 2}, {15, 2}, {18, 2}}),
          .checks = chain({each({"DD", "MM"}, two_characters),
                           {{"YYYY", {present(-10524), length_at_most(4, -10513)}}},
                           each({"HH", "MMM", "SS"}, two_characters)})}},
    };
}

}  // namespace korvel::harvin
