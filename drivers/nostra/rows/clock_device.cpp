// Receipt cancel and state, clock, service cash, diagnostics, sound, printed line, display,
// current receipt, operators report, drawer and duplicate (commands 60 to 109 of the register):
// the family's rows without the barcodes; the receipt state has the tender sum, and the drawer
// pulse lasts 5 to 100 ms.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/family/row_changes.h"

namespace korvel::nostra {

using namespace engine;

RowList clock_device_rows() {
    return family::with_changes(family::clock_device_rows({.receipt_state_has_tender = true, .shortest_pulse = 5}),
                                {.missing = {"CMD_84_0_0", "CMD_84_0_1"}});
}

}  // namespace korvel::nostra
