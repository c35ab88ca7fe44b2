// Departments, operators and the logo (commands 87 to 115): the family's rows with operators 1 to
// 30 and passwords of one byte or more; a logo row read back ends at its first comma.
#include "drivers/engine/family/departments_operators_logo.h"

namespace korvel::nostra {

engine::RowList departments_operators_logo_rows() {
    return engine::family::departments_operators_logo_rows(
        {.last_operator = 30, .shortest_password = 1, .logo_row_takes_rest = false});
}

}  // namespace korvel::nostra
