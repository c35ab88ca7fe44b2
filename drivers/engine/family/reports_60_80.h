#pragma once
// Receipt cancel, clock, last fiscal record, day sums, number range, free records, daily report,
// service cash, diagnostic receipt, fiscal-memory reports, receipt state and sound (commands 60
// to 80), for the models that keep them as one topic: the rows of the family sets of those
// commands, in command order.
#include "drivers/engine/family/clock_device.h"
#include "drivers/engine/row.h"

namespace korvel::engine::family {

RowList reports_60_80_rows(const ClockDeviceLimits& device = {});

// Option records that several models state alike, named in a model's FAMILY_ROWS as reports_60_80:<name>.
namespace reports_60_80_options {
// The receipt state has the tender sum.
inline ClockDeviceLimits with_tender() { return {.receipt_state_has_tender = true}; }
}  // namespace reports_60_80_options

}  // namespace korvel::engine::family
