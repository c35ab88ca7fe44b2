// Logo rows, the daily reports of commands 117 and 118, and three methods that the automation
// interface does not publish (CMD_122_0_0 to CMD_124_0_0).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

namespace {

// Only the low byte of these codes reaches the printer (62, 63 and 64).
constexpr int kCode122 = 10046;
constexpr int kCode123 = 10047;
constexpr int kCode124 = 10048;

Row rot_rec_row(std::string_view name, int code) {
    return {std::string(name) + "(var RotRec)", code, "", {},
            {.checks = {{"RotRec", {present(-10524), integer(-10521)}}}}};
}

}  // namespace

RowList logo_daily_reports_rows() {
    // Logo rows 0 to 95; a row number that is not an integer counts as above the bound.
    const ParamRules row_number = {"RowNum",
                                   {present(-10500), integer(-10511).at_most(95, -10511).at_least(0, -10512)}};
    return {
        {"CMD_115_0_0(RowNum, RowData)", 115, "{RowNum},{RowData}", {row_number, {"RowData", {present(-10500)}}}},
        {"CMD_115_1_0(RowNum, var RowData)", 115, "R{RowNum}", {row_number},
         {.checks = {{"RowData", {present(-10524)}}}}},
        daily_report_row("CMD_117_0_0", 117),
        daily_report_row("CMD_118_0_0", 118),
        rot_rec_row("CMD_122_0_0", kCode122),
        {"CMD_123_0_0(THE_TEXT)", kCode123, "{THE_TEXT(100)}",
         {{"THE_TEXT", {present(-10500), length_at_most(100, -10502)}}}},
        rot_rec_row("CMD_124_0_0", kCode124),
    };
}

}  // namespace korvel::harvin
