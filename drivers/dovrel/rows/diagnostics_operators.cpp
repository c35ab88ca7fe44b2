// Diagnostic information, printed lines, fiscal-memory reports, tax rates and number, operators,
// the current receipt, the operators report and the drawer (commands 90 to 106): the family's
// rows without the departments and the display text, and the diagnostic information once more
// with only the first character of its switches field.
#include "drivers/engine/family/commands_87_106.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

using namespace engine;

RowList diagnostics_operators_rows() {
    // The firmware revision, date and time stand in one comma field, separated by blanks; the
    // switches field is not tested.
    const Row first_switch = {
        "CMD_90_0_1(var PrinterName, var FwRev, var FwDate, var FwTime, var Chk, var Discoverable, var Serial, "
        "var FM)",
        90, "1", {},
        {.separators = {",", " "},
         .split = Split::plain_keeping({{5, 1}}),
         .checks = each({"PrinterName", "FwRev", "FwDate", "FwTime", "Chk", "Serial", "FM"}, {present(-10524)})}};
    return family::with_changes(family::commands_87_106_rows(),
                                {.missing = {"CMD_87_0_0", "CMD_87_0_1", "CMD_88_0_0", "CMD_100_0_0"},
                                 .extra = {first_switch}});
}

}  // namespace korvel::dovrel
