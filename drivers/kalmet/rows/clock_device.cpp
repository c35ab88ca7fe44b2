// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, line type,
// display, current receipt, operators report, drawer and duplicate (commands 60 to 109): the
// family's rows; the receipt state has the tender sum, and the current receipt sends its Inv.
#include "drivers/engine/family/clock_device.h"

namespace korvel::kalmet {

engine::RowList clock_device_rows() {
    return engine::family::clock_device_rows({.receipt_state_has_tender = true, .current_receipt_sends_inv = true});
}

}  // namespace korvel::kalmet
