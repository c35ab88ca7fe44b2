// Departments, operators and the logo (commands 87 to 115): the family's rows as they stand.
#include "drivers/engine/family/departments_operators_logo.h"

namespace korvel::pyrrel {

engine::RowList departments_operators_logo_rows() {
    return engine::family::departments_operators_logo_rows();
}

}  // namespace korvel::pyrrel
