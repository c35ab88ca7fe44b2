#pragma once
// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, printed line,
// display, current receipt, operators report, drawer and duplicate (commands 60 to 109 of the
// device), as the models that share them have them.
#include <cstdint>

#include "drivers/engine/row.h"
#include "drivers/engine/rules.h"

namespace korvel::engine::family {

struct ClockDeviceLimits {
    Rules clock_text = {length_at_most(17, -10513), present(-10524)};  // FP_ANSWER of CMD_62_0_0
    bool receipt_state_has_tender = false;  // CMD_76_0_0 checks the tender sum as well
    // CMD_103_0_0 sends its Inv, an input among the outputs that the answer items skip; else Inv
    // is an output read from the answer.
    bool current_receipt_sends_inv = false;
    int32_t shortest_pulse = 0;  // ms of the drawer pulse (CMD_106_0_0)
};

RowList clock_device_rows(const ClockDeviceLimits& limits = {});

}  // namespace korvel::engine::family
