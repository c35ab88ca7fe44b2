// The daily report with its totals, the receipt duplicate, the day's payments, the items report,
// an operator's counters and the last document (commands 108 to 113): the family's rows with item
// numbers up to 999999999.
#include "drivers/engine/family/reports_108_113.h"

namespace korvel::dovrel {

engine::RowList reports_108_113_rows() { return engine::family::reports_108_113_rows({.last_item = 999999999}); }

}  // namespace korvel::dovrel
