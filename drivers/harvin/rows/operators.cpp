// Operators: password, name, report and information (commands 101, 102, 105, 112).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList operators_rows() {
    const Rules operator_code = {present(-10500), integer(-10511).at_most(16, -10511).at_least(1, -10512)};
    const Rules password = {present(-10500), length_at_most(8, -10502), length_at_least(4, -10503)};
    const Rules count = {present(-10524), integer(-10521)};
    const Rules sum = {present(-10524), real(-10516)};
    return {
        {"CMD_101_0_0(OpCode, OldPwd, NewPwd)", 101, "{OpCode},{OldPwd(8)},{NewPwd(8)}",
         {{"OpCode", operator_code}, {"OldPwd", password}, {"NewPwd", password}}},
        {"CMD_102_0_0(OpCode, Pwd, OpName)", 102, "{OpCode},{Pwd(8)},{OpName(24)}",
         {{"OpCode", operator_code}, {"Pwd", password}, {"OpName", {present(-10500), length_at_most(24, -10502)}}}},
        {"CMD_105_0_0()", 105, ""},
        // Counters and sums come in pairs separated by ";".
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
    };
}

}  // namespace korvel::harvin
