#pragma once
// Last fiscal-memory record, day totals, free records, the daily reports, the day's payments and
// the last document (commands 64, 65, 68, 69, 108, 110, 113, 117 and 118), as the models that
// share them have them.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct DailyReportsLimits {
    // The result letter of the last record is followed at once by the record number; else it
    // stands alone in the first item.
    bool last_record_letter_leads_number = true;
};

RowList daily_reports_rows(const DailyReportsLimits& limits = {});

}  // namespace korvel::engine::family
