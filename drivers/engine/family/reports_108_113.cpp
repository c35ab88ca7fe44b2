/*
 * Assembles the rows of commands 108 to 113 from other family sets instead of stating them again.
 * Rows are picked by method name and joined in command order, and only the items report takes
 * limits from the caller.
 */
#include "drivers/engine/family/reports_108_113.h"

#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/daily_reports.h"
#include "drivers/engine/family/departments_operators_logo.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList reports_108_113_rows(const ItemReportsLimits& items) {
    // Kept in a variable because three separate picks below draw on it.
    const RowList daily = daily_reports_rows();
    return joined({
        rows_named(daily, {"CMD_108_0_0"}),
        rows_named(clock_device_rows(), {"CMD_109_0_0"}),
        rows_named(daily, {"CMD_110_0_0"}),
        item_reports_rows(items),
        rows_named(departments_operators_logo_rows(), {"CMD_112_0_0"}),
        rows_named(daily, {"CMD_113_0_0"}),
    });
}

}  // namespace korvel::engine::family
