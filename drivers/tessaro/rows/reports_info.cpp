// The daily report with its totals, the receipt duplicate, the day's payments, the items report,
// an operator's counters and the last document (commands 108 to 113): the family's rows as they
// stand.
#include "drivers/engine/family/reports_108_113.h"

namespace korvel::tessaro {

engine::RowList reports_info_rows() { return engine::family::reports_108_113_rows(); }

}  // namespace korvel::tessaro
