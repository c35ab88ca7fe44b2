// Daily report with totals, duplicate, the day's payments, the items report, an operator's
// counters and the last document (commands 108 to 113), taken from the family sets of those
// topics.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/daily_reports.h"
#include "drivers/engine/family/departments_operators_logo.h"
#include "drivers/engine/family/item_reports.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::lisket {

using namespace engine;

RowList daily_operator_info_rows() {
    const RowList daily = family::daily_reports_rows();
    return family::joined({
        rows_named(daily, {"CMD_108_0_0"}),
        rows_named(family::clock_device_rows(), {"CMD_109_0_0"}),
        rows_named(daily, {"CMD_110_0_0"}),
        family::item_reports_rows(),
        rows_named(family::departments_operators_logo_rows(), {"CMD_112_0_0"}),
        rows_named(daily, {"CMD_113_0_0"}),
    });
}

}  // namespace korvel::lisket
