// Receipt cancel, clock, last fiscal record, day sums, number range, free records, daily report,
// service cash, diagnostic receipt, fiscal-memory reports, receipt state and sound (commands 60
// to 80).
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList clock_reports_rows() {
    const Rules clock_part = {present(-10500), length_at_most(8, -10502)};
    const Rules given = {present(-10524)};
    const Rules counter = {present(-10524), integer(-10521)};
    const Rules sum = {present(-10524), real(-10516)};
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
        {"CMD_63_0_0()", 63, ""},
        // The result letter is followed at once by the record number; only the letter is tested.
        {"CMD_64_0_0(var ErrCode, var LastFiscNum, " + output_list(lettered("Tot", "ABCDEF")) +
             ", var TaxG, var TaxH, var ClosureDate)",
         64, "", {},
         {.split = Split::first_character(), .checks = {{"ErrCode", {present(-10524), one_of("P,F", -10515)}}}}},
        {"CMD_65_0_0(Option, " + output_list(lettered("Tot", "ABCDEF")) + ", var TaxG, var TaxH)", 65, "{Option}",
         {{"Option", {present(-10500), one_of("0,1", -10504)}}},
         {.checks = chain({each(lettered("Tot", "ABCDEF"), given), each({"TaxG", "TaxH"}, given)})}},
        number_range_row("CMD_66_0_0", 66, "START_NUM", "END_NUM"),
        {"CMD_66_0_1(var START_NUM, var END_NUM, var CURRENT)", 66, "", {},
         {.checks = each({"START_NUM", "END_NUM", "CURRENT"}, counter)}},
        {"CMD_68_0_0(var Logical)", 68, "", {}, {.checks = {{"Logical", counter}}}},
        daily_report_row("CMD_69_0_0", 69),
        // No presence rules: an empty amount fails as not a number, an empty result letter as
        // not in its list.
        {"CMD_70_0_0(Amount, var ExitCode, var CashSum, var ServIn, var ServOut)", 70, "{Amount}",
         {{"Amount", {real(-10505)}}},
         {.checks = chain({{{"ExitCode", {one_of("P,F", -10515)}}}, each({"CashSum", "ServIn", "ServOut"}, sum)})}},
        {"CMD_71_0_0()", 71, ""},
        number_range_row("CMD_73_0_0", 73, "StartRec", "EndRec"),
        {"CMD_76_0_0(var FT_Opened, var Sales_Num, var Amount, var Tender)", 76, "T", {},
         {.checks = {{"FT_Opened", {present(-10524), length_at_most(1, -10513)}},
                     {"Sales_Num", counter},
                     {"Amount", sum},
                     {"Tender", sum}}}},
        date_range_report_row("CMD_79_0_0", 79),
        {"CMD_80_0_0(SoundData)", 80, "{SoundData}"},
    };
}

}  // namespace korvel::tessaro
