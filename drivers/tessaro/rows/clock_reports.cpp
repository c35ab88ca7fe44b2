// Receipt cancel, clock, last fiscal record, day sums, number range, free records, daily report,
// service cash, diagnostic receipt, fiscal-memory reports, receipt state and sound (commands 60
// to 80), taken from the family sets of those topics. The receipt state has the tender sum.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/daily_reports.h"
#include "drivers/engine/family/fiscal_memory_reports.h"
#include "drivers/engine/family/fiscal_settings.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList clock_reports_rows() {
    const RowList clock = family::clock_device_rows({.receipt_state_has_tender = true});
    const RowList daily = family::daily_reports_rows();
    const RowList reports = family::fiscal_memory_reports_rows();
    return family::joined({
        rows_named(clock, {"CMD_60_0_0", "CMD_61_0_0", "CMD_62_0_0", "CMD_62_0_1", "CMD_63_0_0"}),
        rows_named(daily, {"CMD_64_0_0", "CMD_65_0_0"}),
        rows_named(family::fiscal_settings_rows(), {"CMD_66_0_0", "CMD_66_0_1"}),
        rows_named(daily, {"CMD_68_0_0", "CMD_69_0_0"}),
        rows_named(clock, {"CMD_70_0_0", "CMD_71_0_0"}),
        rows_named(reports, {"CMD_73_0_0"}),
        rows_named(clock, {"CMD_76_0_0"}),
        rows_named(reports, {"CMD_79_0_0"}),
        rows_named(clock, {"CMD_80_0_0"}),
    });
}

}  // namespace korvel::tessaro
