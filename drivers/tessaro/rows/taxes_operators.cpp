// Printed line, fiscal-memory reports, tax rates and number, display text, operators, current
// receipt, operators report and drawer (commands 92 to 106): the family's rows without the
// departments and the diagnostics.
#include "drivers/engine/family/commands_87_106.h"
#include "drivers/engine/family/row_changes.h"

namespace korvel::tessaro {

using namespace engine;

RowList taxes_operators_rows() {
    return family::with_changes(family::commands_87_106_rows(),
                                {.missing = {"CMD_87_0_0", "CMD_87_0_1", "CMD_88_0_0", "CMD_90_0_0"}});
}

}  // namespace korvel::tessaro
