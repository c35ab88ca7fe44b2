// Daily report with totals, duplicate, the day's payments, the items report, an operator's
// counters and the last document (commands 108 to 113).
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList reports_info_rows() {
    const Rules count = {present(-10524), integer(-10521)};
    const Rules sum = {present(-10524), real(-10516)};
    const ParamRules option = {"Option", {present(-10500), length_at_most(1, -10502), one_of("S,P", -10504)}};
    const std::vector<ParamRules> item_range = {
        option,
        {"StartNum", {present(-10500), integer(-10510).at_least(1, -10512)}},
        {"EndNum", {present(-10500), integer(-10510)}}};
    // The printer's result letter: "F" is an answer, not a failure of the method.
    const Answer result_letter = {.checks = {{"ErrorCode", {present(-10524), one_of("P,F", -10515)}}}};
    return {
        daily_report_row("CMD_108_0_0", 108),
        // Only one duplicate; a count that is not an integer counts as above the bound.
        {"CMD_109_0_0(EcrCount)", 109, "{EcrCount}",
         {{"EcrCount", {present(-10500), integer(-10511).at_most(1, -10511).at_least(1, -10512)}}}},
        {"CMD_110_0_0(var Cash, var Credit, var Debit, var Cheque, var Pay1, var Pay2, var Pay3, var Pay4, "
         "var Closure, var Receipt)",
         110, "", {},
         {.checks = chain({each({"Cash", "Credit", "Debit", "Cheque", "Pay1", "Closure"}, {present(-10524)}),
                           {{"Receipt", count}}})}},
        {"CMD_111_0_0(Option, StartNum, EndNum, var ErrorCode)", 111, "{Option(1)}{StartNum},{EndNum}", item_range,
         result_letter},
        {"CMD_111_1_0(Option, StartNum, EndNum, GroupNum, var ErrorCode)", 111,
         "{Option(1)}{StartNum},{EndNum},{GroupNum}",
         chain({item_range,
                {{"GroupNum", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}}),
         result_letter},
        {"CMD_111_2_0(Option, var ErrorCode)", 111, "{Option(1)}", {option}, result_letter},
        // Counters and sums may also be separated by ";".
        {"CMD_112_0_0(OperatorNumber, var ReceiptsNumber, var RegisteredSalesNumber, var TotalAccumulatedSum, "
         "var DiscountsNumber, var TotalDiscounts, var SurchargeNumber, var TotalSurcharge, var VoidsNumber, "
         "var VoidsTotal, var OperatorName, var OperatorPassword)",
         112, "{OperatorNumber}",
         {{"OperatorNumber", {present(-10500), integer(-10510).at_most(16, -10511).at_least(1, -10512)}}},
         {.separators = {",", ";"},
          .checks = {{"ReceiptsNumber", count},
                     {"RegisteredSalesNumber", count},
                     {"TotalAccumulatedSum", sum},
                     {"DiscountsNumber", count},
                     {"TotalDiscounts", sum},
                     {"SurchargeNumber", count},
                     {"TotalSurcharge", sum},
                     {"VoidsNumber", count},
                     {"VoidsTotal", sum}}}},
        {"CMD_113_0_0(var DocNum)", 113, "", {}, {.checks = {{"DocNum", count}}}},
    };
}

}  // namespace korvel::tessaro
