// Reports and duplicate: fiscal-memory reports, daily report, duplicate receipt, items report
// (commands 94, 95, 108, 109, 111).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList reports_duplicate_rows() {
    const ParamRules kind = {"Option", {present(-10500), length_at_most(1, -10502), one_of("S,P", -10504)}};
    const std::vector<ParamRules> item_range = {
        kind,
        {"StartNum", {present(-10500), integer(-10510).at_least(1, -10512)}},
        {"EndNum", {present(-10500), integer(-10510)}}};
    // The printer's result letter: "F" is an answer, not a failure of the method.
    const Answer result_letter = {.checks = {{"ErrorCode", {present(-10524), one_of("P,F", -10515)}}}};
    return {
        date_range_report_row("CMD_94_0_0", 94),
        number_range_row("CMD_95_0_0", 95, "StartNumber", "EndNumber"),
        daily_report_row("CMD_108_0_0", 108),
        {"CMD_109_0_0(EcrCount)", 109, "{EcrCount}",
         {{"EcrCount", {present(-10500), integer(-10511).at_most(1, -10511).at_least(1, -10512)}}}},
        {"CMD_111_0_0(Option, StartNum, EndNum, var ErrorCode)", 111, "{Option(1)}{StartNum},{EndNum}", item_range,
         result_letter},
        {"CMD_111_1_0(Option, StartNum, EndNum, GroupNum, var ErrorCode)", 111,
         "{Option(1)}{StartNum},{EndNum},{GroupNum}",
         chain({item_range,
                {{"GroupNum", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}}),
         result_letter},
        {"CMD_111_2_0(Option, var ErrorCode)", 111, "{Option(1)}", {kind}, result_letter},
    };
}

}  // namespace korvel::harvin
