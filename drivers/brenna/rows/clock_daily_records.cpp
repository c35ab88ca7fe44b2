// Receipt cancel, clock, last fiscal record, day sums, number range, free records, the daily
// report, service cash, diagnostic receipt, fiscal-memory reports, receipt state and sound
// (commands 60 to 80): the family's rows, the receipt state with its tender sum.
#include "drivers/engine/family/reports_60_80.h"

namespace korvel::brenna {

engine::RowList clock_daily_records_rows() {
    return engine::family::reports_60_80_rows({.receipt_state_has_tender = true});
}

}  // namespace korvel::brenna
