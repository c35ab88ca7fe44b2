/*
 * Assembles one topic's row list by picking rows by name from wider family sets, so that each row
 * is still described in its own set alone.
 */
#include "drivers/engine/family/commands_87_106.h"

#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/departments_operators_logo.h"
#include "drivers/engine/family/fiscal_memory_reports.h"
#include "drivers/engine/family/fiscal_settings.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList commands_87_106_rows() {
    // Built with the default limits: CMD_103_0_0 has Inv as an output, and CMD_106_0_0 takes
    // pulses from 0 to 100.
    const RowList device = clock_device_rows();
    const RowList departments_operators = departments_operators_logo_rows();
    const RowList settings = fiscal_settings_rows();
    // The device set is drawn on three times because the list follows the command numbers, not the
    // sets.
    return joined({
        rows_named(departments_operators, {"CMD_87_0_0", "CMD_87_0_1", "CMD_88_0_0"}),
        rows_named(device, {"CMD_90_0_0", "CMD_92_0_0"}),
        rows_named(fiscal_memory_reports_rows(), {"CMD_94_0_0", "CMD_95_0_0"}),
        rows_named(settings, {"CMD_97_0_0", "CMD_99_0_0"}),
        rows_named(device, {"CMD_100_0_0"}),
        rows_named(departments_operators, {"CMD_101_0_0", "CMD_102_0_0"}),
        rows_named(device, {"CMD_103_0_0", "CMD_105_0_0", "CMD_106_0_0"}),
    });
}

}  // namespace korvel::engine::family
