// Diagnostics, line type, fiscal-memory reports, tax rates and tax number, the whole display,
// operators, the current receipt, the operators report and the drawer (commands 90 to 106): the
// family's rows without the departments.
#include "drivers/engine/family/commands_87_106.h"
#include "drivers/engine/family/row_changes.h"

namespace korvel::lisket {

using namespace engine;

RowList diagnostics_operators_rows() {
    return family::with_changes(family::commands_87_106_rows(),
                                {.missing = {"CMD_87_0_0", "CMD_87_0_1", "CMD_88_0_0"}});
}

}  // namespace korvel::lisket
