// Fiscal settings, payment names and departments (commands 83, 85, 87, 88): the family's rows,
// but that a payment name read back ends at its first comma and that a department's answer has
// only its result letter checked.
#include "drivers/engine/family/departments_operators_logo.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/family/settings_departments.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList fiscal_settings_rows() {
    return family::joined({
        rows_named(family::settings_departments_rows({.payment_name_takes_rest = false}),
                   {"CMD_83_0_0", "CMD_83_0_1", "CMD_85_0_0", "CMD_85_0_1"}),
        rows_named(family::departments_operators_logo_rows({.department_outputs_checked = false}),
                   {"CMD_87_0_0", "CMD_87_0_1", "CMD_88_0_0"}),
    });
}

}  // namespace korvel::harvin
