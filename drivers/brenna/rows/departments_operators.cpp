// Departments, diagnostics, line type, fiscal-memory reports, tax rates and tax number, the whole
// display, operators, the current receipt, the operators report and the drawer (commands 87 to
// 106): the family's rows as they stand.
#include "drivers/engine/family/commands_87_106.h"

namespace korvel::brenna {

engine::RowList departments_operators_rows() { return engine::family::commands_87_106_rows(); }

}  // namespace korvel::brenna
