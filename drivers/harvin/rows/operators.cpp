// Operators: password, name, report and information (commands 101, 102, 105, 112): the family's
// rows.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/departments_operators_logo.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

// Selects rows by name from two family lists and joins them in order of command code. The
// operators list is built once and used twice, because command 105 comes from the other list,
// between 102 and 112.
RowList operators_rows() {
    const RowList operators = family::departments_operators_logo_rows();
    return family::joined({
        rows_named(operators, {"CMD_101_0_0", "CMD_102_0_0"}),
        rows_named(family::clock_device_rows(), {"CMD_105_0_0"}),
        rows_named(operators, {"CMD_112_0_0"}),
    });
}

}  // namespace korvel::harvin
