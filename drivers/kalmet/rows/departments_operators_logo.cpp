// Departments, operators and the logo (commands 87 to 115): the family's rows; of a department's
// answer only the result character is checked.
#include "drivers/engine/family/departments_operators_logo.h"

namespace korvel::kalmet {

engine::RowList departments_operators_logo_rows() {
    return engine::family::departments_operators_logo_rows(
        {.department_outputs_checked = false});
}

}  // namespace korvel::kalmet
