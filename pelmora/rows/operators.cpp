// Operators: password, name, the operators report and one operator's figures (commands 101, 102,
// 105 and 112).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList operators_rows() {
    // A value that is not an integer and one above 16 both give -10511. CMD_112_0 has the same
    // range but reports a value that is not an integer as -10510, so it keeps its own rules.
    const Rules operator_code = {present(-10500), integer(-10511).at_most(16, -10511).at_least(1, -10512)};
    // Four to eight characters: "abc" gives -10503 and nine characters give -10502. The old and
    // the new password follow the same rules, and the upper limit equals the width 8 in the data
    // fields.
    const Rules password = {present(-10500), length_at_most(8, -10502), length_at_least(4, -10503)};
    // For counts in an answer, hence the answer codes -10524 and -10521 where an input would have
    // -10500 and -10510 or -10511.
    const Rules count = {present(-10524), integer(-10521)};
    return {
        {"CMD_101_0_0(OpCode, OldPwd, NewPwd)", 101, "{OpCode},{OldPwd(8)},{NewPwd(8)}",
         {{"OpCode", operator_code}, {"OldPwd", password}, {"NewPwd", password}}},
        {"CMD_102_0_0(OpCode, Pwd, OpName)", 102, "{OpCode},{Pwd(8)},{OpName(24)}",
         {{"OpCode", operator_code},
          {"Pwd", password},
          {"OpName", {present(-10500), length_at_most(24, -10502)}}}},
        {"CMD_105_0_0()", 105},
        {"CMD_112_0(OperatorNumber, var ReceiptsNumber, var RegisteredSalesNumber, var TotalAccumulatedSum, "
         "var DiscountsNumber, var TotalDiscountsNumber, var MarkUpNumber, var TotalMarkUpNumber, var VoidNumber, "
         "var VoidsTotal, var OperatorName, var OperatorPassword)",
         112, "{OperatorNumber}",
         {{"OperatorNumber", {present(-10500), integer(-10510).at_most(16, -10511).at_least(1, -10512)}}},
         {.checks = chain({{{"ReceiptsNumber", count}, {"RegisteredSalesNumber", count}},
                           each({"TotalAccumulatedSum", "DiscountsNumber", "TotalDiscountsNumber", "MarkUpNumber",
                                 "TotalMarkUpNumber", "VoidNumber", "VoidsTotal"},
                                {present(-10524), real(-10516)})})}},
    };
}

}  // namespace korvel::pelmora
