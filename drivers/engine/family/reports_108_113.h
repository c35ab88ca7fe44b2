#pragma once
// The daily report with its totals, the receipt duplicate, the day's payments, the items report,
// an operator's counters and the last document (commands 108 to 113), for the models that keep
// them as one topic: the rows of the family sets of those commands, in command order.
#include "drivers/engine/family/item_reports.h"
#include "drivers/engine/row.h"

namespace korvel::engine::family {

RowList reports_108_113_rows(const ItemReportsLimits& items = {});

}  // namespace korvel::engine::family
