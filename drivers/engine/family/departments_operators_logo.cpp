#include "drivers/engine/family/departments_operators_logo.h"

#include <iterator>

#include "drivers/engine/family/logo_reports.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

// g++ 12 reports the optional bounds of the integer rules moved out of the temporaries of this
// table as maybe uninitialized (a known false positive of its optional copies); every bound is
// set or empty.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
RowList departments_operators_logo_rows(const DepartmentsOperatorsLogoLimits& limits) {
    const std::vector<ParamRules> department = {
        {"Dept", {present(-10500), integer(-10510).at_most(limits.last_department, -10511).at_least(1, -10512)}},
        {"TaxGr", {present(-10500)}},
        {"Line1", {present(-10500), length_at_most(28, -10502)}}};
    // A number that is not an integer counts as above the bound.
    const Rules operator_code = {present(-10500),
                                 integer(-10511).at_most(limits.last_operator, -10511).at_least(1, -10512)};
    const Rules password = {present(-10500), length_at_most(8, -10502),
                            length_at_least(limits.shortest_password, -10503)};
    const Rules count = {present(-10524), integer(-10521)};
    const Rules sum = {present(-10524), real(-10516)};
    const std::vector<ParamRules> department_checks =
        limits.department_outputs_checked
            ? each({"ExitCode", "TaxGr", "RecSales", "RecSum", "TotSales", "TotSum", "Line1", "Line2"},
                   {present(-10524)})
            : std::vector<ParamRules>{{"ExitCode", {present(-10524)}}};
    RowList rows = {
        {"CMD_87_0_0(Dept, TaxGr, Line1, Line2)", 87, "{Dept},{TaxGr},{Line1(28)}\n{Line2(34)}",
         chain({department, {{"Line2", {present(-10500), length_at_most(34, -10502)}}}})},
        {"CMD_87_0_1(Dept, TaxGr, Line1)", 87, "{Dept},{TaxGr},{Line1(28)}", department},
        // The result character leads the tax group. Here a department that is not a number fails
        // as below the lower bound.
        {"CMD_88_0_0(Dept, var ExitCode, var TaxGr, var RecSales, var RecSum, var TotSales, var TotSum, var Line1, "
         "var Line2)",
         88, "{Dept}",
         {{"Dept", {present(-10500), integer(-10512).at_most(limits.last_department, -10511).at_least(1, -10512)}}},
         {.separators = limits.department_separators, .split = Split::first_character(), .checks = department_checks}},
        {"CMD_101_0_0(OpCode, OldPwd, NewPwd)", 101, "{OpCode},{OldPwd(8)},{NewPwd(8)}",
         {{"OpCode", operator_code}, {"OldPwd", password}, {"NewPwd", password}}},
        {"CMD_102_0_0(OpCode, Pwd, OpName)", 102, "{OpCode},{Pwd(8)},{OpName(24)}",
         {{"OpCode", operator_code}, {"Pwd", password}, {"OpName", {present(-10500), length_at_most(24, -10502)}}}},
        // Counters and sums come in pairs separated by ";"; the name and password are not tested.
        {"CMD_112_0_0(OperatorNumber, var ReceiptsNumber, var RegisteredSalesNumber, var TotalAccumulatedSum, "
         "var DiscountsNumber, var TotalDiscounts, var SurchargeNumber, var TotalSurcharge, var VoidsNumber, "
         "var VoidsTotal, var OperatorName, var OperatorPassword)",
         112, "{OperatorNumber}",
         {{"OperatorNumber",
           {present(-10500), integer(-10510).at_most(limits.last_operator, -10511).at_least(1, -10512)}}},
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
    RowList logo = logo_rows(limits.logo_row_takes_rest);
    rows.insert(rows.end(), std::make_move_iterator(logo.begin()), std::make_move_iterator(logo.end()));
    return rows;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace korvel::engine::family
