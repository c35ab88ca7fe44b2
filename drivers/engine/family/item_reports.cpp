/*
 * Builds the three forms of command 111: a range of item numbers, the same range within a group,
 * and the option alone. They share the option's rules and the check of the result letter, and the
 * two range forms also share the range rules.
 */
#include "drivers/engine/family/item_reports.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList item_reports_rows(const ItemReportsLimits& limits) {
    const ParamRules option = {"Option", {present(-10500), length_at_most(1, -10502), one_of("S,P", -10504)}};
    // The first number has a lower bound only.
    IntegerRule last = integer(-10510);
    // Without a limit, EndNum need only be an integer. With a limit of 999, 1000 fails with
    // -10511.
    if (limits.last_item) last = last.at_most(*limits.last_item, -10511);
    const std::vector<ParamRules> item_range = {option,
                                                {"StartNum", {present(-10500), integer(-10510).at_least(1, -10512)}},
                                                {"EndNum", {present(-10500), last}}};
    // The printer's result letter: "F" is an answer, not a failure of the method.
    const Answer result_letter = {.checks = {{"ErrorCode", {present(-10524), one_of("P,F", -10515)}}}};
    // No comma follows the option: S, 1 and 50 go out as S1,50, and with group 7 as S1,50,7. A
    // group that is not an integer shares -10511 with one above 99.
    return {
        {"CMD_111_0_0(Option, StartNum, EndNum, var ErrorCode)", 111, "{Option(1)}{StartNum},{EndNum}", item_range,
         result_letter},
        {"CMD_111_1_0(Option, StartNum, EndNum, GroupNum, var ErrorCode)", 111,
         "{Option(1)}{StartNum},{EndNum},{GroupNum}",
         chain({item_range,
                {{"GroupNum", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}}),
         result_letter},
        {"CMD_111_2_0(Option, var ErrorCode)", 111, "{Option(1)}", {option}, result_letter},
    };
}

}  // namespace korvel::engine::family
