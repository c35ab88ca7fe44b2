// Receipt cancel, clock, last fiscal record, the day's sums, number range and free records
// (commands 60 to 68).
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

using namespace engine;

RowList clock_records_rows() {
    const Rules clock_part = {present(-10500), length_at_most(8, -10502)};
    const Rules given = {present(-10524)};
    const Rules number = {present(-10524), integer(-10521)};
    const std::vector<std::string> day_sums = {"TotA", "TotB", "TotC", "TotD", "TotE", "TotF", "TaxG", "TaxH"};
    return {
        {"CMD_60_0_0()", 60, ""},
        {"CMD_61_0_0(TRGT_DATE, TRGT_TIME)", 61, "{TRGT_DATE(8)} {TRGT_TIME(8)}",
         {{"TRGT_DATE", clock_part}, {"TRGT_TIME", clock_part}}},
        {"CMD_62_0_0(var FP_ANSWER)", 62, "", {},
         {.checks = {{"FP_ANSWER", {length_at_most(17, -10513), present(-10524)}}}}},
        // DD-MM-YY HH:MM:SS
        {"CMD_62_0_1(var DD, var MM, var YY, var HH, var MMM, var SS)", 62, "", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}}),
          .checks = each({"DD", "MM", "YY", "HH", "MMM", "SS"}, given)}},
        // The result letter is followed at once by the record number; only the letter is tested.
        {"CMD_64_0_0(var ErrCode, var LastFiscNum, " + output_list(day_sums) + ", var ClosureDate)", 64, "", {},
         {.split = Split::first_character(), .checks = {{"ErrCode", {present(-10524), one_of("P,F", -10515)}}}}},
        {"CMD_65_0_0(Option, " + output_list(day_sums) + ")", 65, "{Option}",
         {{"Option", {present(-10500), one_of("0,1", -10504)}}}, {.checks = each(day_sums, given)}},
        number_range_row("CMD_66_0_0", 66, "START_NUM", "END_NUM"),
        {"CMD_66_0_1(var START_NUM, var END_NUM, var CURRENT)", 66, "", {},
         {.checks = each({"START_NUM", "END_NUM", "CURRENT"}, number)}},
        {"CMD_68_0_0(var Logical)", 68, "", {}, {.checks = {{"Logical", number}}}},
    };
}

}  // namespace korvel::dovrel
