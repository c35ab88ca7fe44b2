// Printed line, fiscal-memory reports, tax rates and number, display text, operators, current
// receipt, operators report and drawer (commands 92 to 106).
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList taxes_operators_rows() {
    const Rules given = {present(-10524)};
    const Rules rate = {present(-10524), real(-10516)};
    // An operator code that is not an integer counts as above the bound.
    const Rules operator_code = {present(-10500), integer(-10511).at_most(16, -10511).at_least(1, -10512)};
    const Rules password = {present(-10500), length_at_most(8, -10502), length_at_least(4, -10503)};
    return {
        {"CMD_92_0_0(LineType)", 92, "{LineType}", {{"LineType", {present(-10500), one_of("1,2,3", -10504)}}}},
        date_range_report_row("CMD_94_0_0", 94),
        number_range_row("CMD_95_0_0", 95, "StartNumber", "EndNumber"),
        {"CMD_97_0_0(" + output_list(lettered("Tax")) + ")", 97, "", {}, {.checks = each(lettered("Tax"), rate)}},
        {"CMD_99_0_0(var EIK_Text, var EIK_Name)", 99, "", {},
         {.checks = {{"EIK_Text", {present(-10524), length_at_most(14, -10513)}}, {"EIK_Name", given}}}},
        {"CMD_100_0_0(INPUT_TEXT)", 100, "{INPUT_TEXT(40)}",
         {{"INPUT_TEXT", {present(-10500), length_at_most(40, -10502)}}}},
        {"CMD_101_0_0(OpCode, OldPwd, NewPwd)", 101, "{OpCode},{OldPwd(8)},{NewPwd(8)}",
         {{"OpCode", operator_code}, {"OldPwd", password}, {"NewPwd", password}}},
        {"CMD_102_0_0(OpCode, Pwd, OpName)", 102, "{OpCode},{Pwd(8)},{OpName(24)}",
         {{"OpCode", operator_code}, {"Pwd", password}, {"OpName", {present(-10500), length_at_most(24, -10502)}}}},
        {"CMD_103_0_0(var CanVd, " + output_list(lettered("Tax")) + ", var Inv, var InvNmb)", 103, "", {},
         {.checks = chain({{{"CanVd", {present(-10524), one_of("0,1", -10515)}}},
                           each(lettered("Tax"), rate),
                           each({"Inv", "InvNmb"}, given)})}},
        {"CMD_105_0_0()", 105, ""},
        // A pulse length that is not an integer counts as above the bound.
        {"CMD_106_0_0(mSec)", 106, "{mSec}",
         {{"mSec", {present(-10500), integer(-10511).at_most(100, -10511).at_least(0, -10512)}}}},
    };
}

}  // namespace korvel::tessaro
