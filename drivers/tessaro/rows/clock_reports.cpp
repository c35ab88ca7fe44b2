// Receipt cancel, clock, last fiscal record, day sums, number range, free records, daily report,
// service cash, diagnostic receipt, fiscal-memory reports, receipt state and sound (commands 60
// to 80): the family's rows; the receipt state has the tender sum.
#include "drivers/engine/family/reports_60_80.h"

namespace korvel::tessaro {

engine::RowList clock_reports_rows() { return engine::family::reports_60_80_rows({.receipt_state_has_tender = true}); }

}  // namespace korvel::tessaro
