// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, printed line,
// display, current receipt, operators report, drawer and duplicate (commands 60 to 109): the
// family's rows; the receipt state has the tender sum.
#include "drivers/engine/family/clock_device.h"

namespace korvel::kalmetd {

engine::RowList clock_device_rows() { return engine::family::clock_device_rows({.receipt_state_has_tender = true}); }

}  // namespace korvel::kalmetd
