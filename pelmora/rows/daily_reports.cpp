// The day: last fiscal record, day sums, free records, the daily report, service cash in and out,
// the diagnostic printout and the day's discounts and mark-ups (commands 64, 65, 68, 69, 70, 71
// and 93).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList daily_reports_rows() {
    const auto totals = lettered("Tot", "ABCDEF");
    const Rules zero_or_one = {present(-10500), one_of("0,1", -10504)};
    const Rules number = {present(-10524), real(-10516)};
    return {
        {"CMD_64_0_0(Option, var Closure, " + output_list(totals) + ", var ClosureDate)", 64, "{Option}",
         {{"Option", zero_or_one}},
         {.checks = chain({{{"Closure", {present(-10524)}}},
                           each(totals, {present(-10524)}),
                           {{"ClosureDate", {present(-10524), length_at_most(6, -10513)}}}})}},
        {"CMD_65_0_0(Option, " + output_list(totals) + ")", 65, "{Option}", {{"Option", zero_or_one}},
         {.checks = each(totals, {present(-10524)})}},
        {"CMD_68_0_0(var Logical)", 68, "", {},
         {.checks = {{"Logical", {present(-10524), length_at_most(4, -10513)}}}}},
        // Option "0" closes the day (Z report), "2" reports without closing (X report).
        {"CMD_69_0_0(Option, N, A, var Closure, " + output_list(totals) + ")", 69, "{Option}{N}{A}",
         {{"Option", {present(-10500), one_of("0,2", -10504)}}},
         {.checks = chain({{{"Closure", {integer(-10521)}}}, each(totals, {present(-10524)})})}},
        {"CMD_70_0_0(InputSum, var ExitCode, var CashSum, var ServIn, var ServOut)", 70, "{InputSum(9)}",
         {{"InputSum", {length_at_most(9, -10502), real(-10505)}}},
         {.checks = chain({{{"ExitCode", {one_of("P,F", -10515)}}}, each({"CashSum", "ServIn", "ServOut"}, number)})}},
        {"CMD_71_0_0()", 71},
        {"CMD_93_0_0(var DiscountsCnt, var DiscountsSum, var MarkupsCnt, var MarkupsSum)", 93, "", {},
         {.checks = {{"DiscountsCnt", {present(-10524), integer(-10521)}},
                     {"DiscountsSum", number},
                     {"MarkupsCnt", {present(-10524), integer(-10521)}},
                     {"MarkupsSum", number}}}},
    };
}

}  // namespace korvel::pelmora
