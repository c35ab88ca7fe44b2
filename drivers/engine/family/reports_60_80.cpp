/*
 * Assembles the rows of commands 60 to 80 by picking methods by name out of four family sets. The
 * caller's limits reach only the clock and device set; the others are built with their defaults.
 */
#include "drivers/engine/family/reports_60_80.h"

#include "drivers/engine/family/daily_reports.h"
#include "drivers/engine/family/fiscal_memory_reports.h"
#include "drivers/engine/family/fiscal_settings.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList reports_60_80_rows(const ClockDeviceLimits& device) {
    const RowList clock = clock_device_rows(device);
    const RowList daily = daily_reports_rows();
    const RowList reports = fiscal_memory_reports_rows();
    // The order of the picks is the order of the result. The sets interleave by command code, so
    // one set is visited several times, as reports is for 73 and 79 with 76 between them.
    return joined({
        rows_named(clock, {"CMD_60_0_0", "CMD_61_0_0", "CMD_62_0_0", "CMD_62_0_1", "CMD_63_0_0"}),
        rows_named(daily, {"CMD_64_0_0", "CMD_65_0_0"}),
        rows_named(fiscal_settings_rows(), {"CMD_66_0_0", "CMD_66_0_1"}),
        rows_named(daily, {"CMD_68_0_0", "CMD_69_0_0"}),
        rows_named(clock, {"CMD_70_0_0", "CMD_71_0_0"}),
        rows_named(reports, {"CMD_73_0_0"}),
        rows_named(clock, {"CMD_76_0_0"}),
        rows_named(reports, {"CMD_79_0_0"}),
        rows_named(clock, {"CMD_80_0_0"}),
    });
}

}  // namespace korvel::engine::family
