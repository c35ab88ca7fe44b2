// Departments, operators and the logo (commands 87 to 115): the family's rows with departments 1
// to 1200; a department's answer is split at line feeds first, then at commas, and only its
// result character is checked.
#include "drivers/engine/family/departments_operators_logo.h"

namespace korvel::kalmetd {

engine::RowList departments_operators_logo_rows() {
    return engine::family::departments_operators_logo_rows(
        {.last_department = 1200, .department_separators = {"\n", ","}, .department_outputs_checked = false});
}

}  // namespace korvel::kalmetd
