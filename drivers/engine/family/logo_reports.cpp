#include "drivers/engine/family/logo_reports.h"

#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList logo_rows(bool row_takes_rest) {
    // Logo rows 0 to 95; a row number that is not an integer counts as above the bound.
    const ParamRules row_number = {"RowNum",
                                   {present(-10500), integer(-10511).at_most(95, -10511).at_least(0, -10512)}};
    return {
        // The row data goes out whole, its form untested.
        {"CMD_115_0_0(RowNum, RowData)", 115, "{RowNum},{RowData}", {row_number, {"RowData", {present(-10500)}}}},
        {"CMD_115_1_0(RowNum, var RowData)", 115, "R{RowNum}", {row_number},
         {.last_takes_rest = row_takes_rest, .checks = {{"RowData", {present(-10524)}}}}},
    };
}

RowList logo_reports_rows() {
    return joined({logo_rows(), {daily_report_row("CMD_117_0_0", 117), daily_report_row("CMD_118_0_0", 118)}});
}

}  // namespace korvel::engine::family
