// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, printed line,
// display, operators report, drawer and duplicate (commands 60 to 109): the family's rows as they
// stand.
#include "drivers/engine/family/clock_device.h"

namespace korvel::jostel {

engine::RowList clock_device_rows() { return engine::family::clock_device_rows(); }

}  // namespace korvel::jostel
