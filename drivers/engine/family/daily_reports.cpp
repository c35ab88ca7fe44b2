/*
 * Describes a group of report and total commands as data, one row each with its head, code, data
 * field and checks. The limits change a single row, the one for command 64; the others are the
 * same for every caller.
 */
#include "drivers/engine/family/daily_reports.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

// The flag decides how command 64 finds its first two outputs. When set, the items "P0012" and
// "5.00" give ErrCode "P", LastFiscNum the text after it and TotA "5.00"; when clear, the letter
// needs an item of its own, as in "P", "0012", "5.00".
RowList daily_reports_rows(const DailyReportsLimits& limits) {
    const Rules given = {present(-10524)};
    // Adds the integer test, with a code of its own, to the presence rule that given consists of.
    const Rules counter = {present(-10524), integer(-10521)};
    return {
        // Only the result letter is tested.
        {"CMD_64_0_0(var ErrCode, var LastFiscNum, var TotA, var TotB, var TotC, var TotD, var TotE, var TotF, "
         "var TaxG, var TaxH, var ClosureDate)",
         64, "", {},
         {.split = limits.last_record_letter_leads_number ? Split::first_character() : Split::plain(),
          .checks = {{"ErrCode", {present(-10524), one_of("P,F", -10515)}}}}},
        {"CMD_65_0_0(Option, var TotA, var TotB, var TotC, var TotD, var TotE, var TotF, var TaxG, var TaxH)", 65,
         "{Option}", {{"Option", {present(-10500), one_of("0,1", -10504)}}},
         {.checks = each({"TotA", "TotB", "TotC", "TotD", "TotE", "TotF", "TaxG", "TaxH"}, given)}},
        {"CMD_68_0_0(var Logical)", 68, "", {}, {.checks = {{"Logical", counter}}}},
        daily_report_row("CMD_69_0_0", 69),
        daily_report_row("CMD_108_0_0", 108),
        // The sums of payment types 2 to 4 may be missing.
        {"CMD_110_0_0(var Cash, var Credit, var Debit, var Cheque, var Pay1, var Pay2, var Pay3, var Pay4, "
         "var Closure, var Receipt)",
         110, "", {},
         {.checks = chain({each({"Cash", "Credit", "Debit", "Cheque", "Pay1", "Closure"}, given),
                           {{"Receipt", counter}}})}},
        {"CMD_113_0_0(var DocNum)", 113, "", {}, {.checks = {{"DocNum", counter}}}},
        daily_report_row("CMD_117_0_0", 117),
        daily_report_row("CMD_118_0_0", 118),
    };
}

}  // namespace korvel::engine::family
