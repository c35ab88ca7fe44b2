// Reports and duplicate: fiscal-memory reports, daily report, duplicate receipt, items report
// (commands 94, 95, 108, 109, 111): the family's rows.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/daily_reports.h"
#include "drivers/engine/family/fiscal_memory_reports.h"
#include "drivers/engine/family/item_reports.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList reports_duplicate_rows() {
    return family::joined({
        rows_named(family::fiscal_memory_reports_rows(), {"CMD_94_0_0", "CMD_95_0_0"}),
        rows_named(family::daily_reports_rows(), {"CMD_108_0_0"}),
        rows_named(family::clock_device_rows(), {"CMD_109_0_0"}),
        family::item_reports_rows(),
    });
}

}  // namespace korvel::harvin
