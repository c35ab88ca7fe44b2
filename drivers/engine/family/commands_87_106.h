#pragma once
// Departments, diagnostics, line type, fiscal-memory reports, tax rates and tax number, the whole
// display, operators, the current receipt, the operators report and the drawer (commands 87 to
// 106), for the models that keep them as one topic: the rows of the family sets of those
// commands, in command order.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

RowList commands_87_106_rows();

}  // namespace korvel::engine::family
