// Receipt cancel and state, clock, sound and barcode (commands 60 to 63, 76, 80, 84): the
// family's rows of the device.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

engine::RowList clock_sound_barcode_rows() {
    return engine::rows_named(engine::family::clock_device_rows(),
                              {"CMD_60_0_0", "CMD_61_0_0", "CMD_62_0_0", "CMD_62_0_1", "CMD_63_0_0", "CMD_76_0_0",
                               "CMD_80_0_0", "CMD_84_0_0", "CMD_84_0_1"});
}

}  // namespace korvel::harvin
