// Rows of the logo and the closure reports of commands 117 and 118.
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

using namespace engine;

RowList logo_reports_rows() {
    // Logo rows 0 to 95; a row number that is not an integer counts as above the bound.
    const ParamRules row_number = {"RowNum",
                                   {present(-10500), integer(-10511).at_most(95, -10511).at_least(0, -10512)}};
    return {
        {"CMD_115_0_0(RowNum, RowData)", 115, "{RowNum},{RowData}", {row_number, {"RowData", {present(-10500)}}}},
        // The picture data of a row may hold commas: they stay in the row.
        {"CMD_115_1_0(RowNum, var RowData)", 115, "R{RowNum}", {row_number},
         {.last_takes_rest = true, .checks = {{"RowData", {present(-10524)}}}}},
        daily_report_row("CMD_117_0_0", 117),
        daily_report_row("CMD_118_0_0", 118),
    };
}

}  // namespace korvel::dovrel
