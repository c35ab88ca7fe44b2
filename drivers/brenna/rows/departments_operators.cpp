// Departments, diagnostics, line type, fiscal-memory reports, tax rates and tax number, the whole
// display, operators, the current receipt, the operators report and the drawer (commands 87 to
// 106).
#include "drivers/engine/row_helpers.h"

namespace korvel::brenna {

using namespace engine;

RowList departments_operators_rows() {
    constexpr int32_t kLastDepartment = 60;
    const std::vector<ParamRules> department = {
        {"Dept", {present(-10500), integer(-10510).at_least(1, -10512).at_most(kLastDepartment, -10511)}},
        {"TaxGr", {present(-10500)}},
        {"Line1", {present(-10500), length_at_most(28, -10502)}}};
    // A number that is not an integer counts as above the bound.
    const Rules operator_code = {present(-10500), integer(-10511).at_most(16, -10511).at_least(1, -10512)};
    const Rules password = {present(-10500), length_at_most(8, -10502), length_at_least(4, -10503)};
    const Rules given = {present(-10524)};
    const Rules sum = {present(-10524), real(-10516)};
    return {
        {"CMD_87_0_0(Dept, TaxGr, Line1, Line2)", 87, "{Dept},{TaxGr},{Line1(28)}\n{Line2(34)}",
         chain({department, {{"Line2", {present(-10500), length_at_most(34, -10502)}}}})},
        {"CMD_87_0_1(Dept, TaxGr, Line1)", 87, "{Dept},{TaxGr},{Line1(28)}", department},
        // Split at commas, then at the line feed between the two name lines. The result character
        // leads the tax group. Here a department that is not a number fails as below the bound.
        {"CMD_88_0_0(Dept, var ExitCode, var TaxGr, var RecSales, var RecSum, var TotSales, var TotSum, var Line1, "
         "var Line2)",
         88, "{Dept}",
         {{"Dept", {present(-10500), integer(-10512).at_most(kLastDepartment, -10511).at_least(1, -10512)}}},
         {.separators = {",", "\n"},
          .split = Split::first_character(),
          .checks = each({"ExitCode", "TaxGr", "RecSales", "RecSum", "TotSales", "TotSum", "Line1", "Line2"}, given)}},
        // A blank separates items as a comma does.
        {"CMD_90_0_0(var PrinterName, var FwRev, var FwDate, var FwTime, var Chk, var Sw, var Serial, var FM)", 90,
         "1", {},
         {.separators = {",", " "},
          .checks = each({"PrinterName", "FwRev", "FwDate", "FwTime", "Chk", "Sw", "Serial", "FM"}, given)}},
        {"CMD_92_0_0(LineType)", 92, "{LineType}", {{"LineType", {present(-10500), one_of("1,2,3", -10504)}}}},
        date_range_report_row("CMD_94_0_0", 94),
        number_range_row("CMD_95_0_0", 95, "StartNumber", "EndNumber"),
        {"CMD_97_0_0(" + output_list(lettered("Tax")) + ")", 97, "", {}, {.checks = each(lettered("Tax"), sum)}},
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
                           each(lettered("Tax"), sum),
                           each({"Inv", "InvNmb"}, given)})}},
        {"CMD_105_0_0()", 105, ""},
        // A number that is not an integer counts as above the bound.
        {"CMD_106_0_0(mSec)", 106, "{mSec}",
         {{"mSec", {present(-10500), integer(-10511).at_most(100, -10511).at_least(0, -10512)}}}},
    };
}

}  // namespace korvel::brenna
