#pragma once
// Fiscal-memory reports over a range of records or dates, and the date and time of the last
// fiscal-memory record (commands 73, 79, 86, 94 and 95), as the models that share them have them.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct FiscalMemoryReportsLimits {
    // The pieces of the last record's date and time (CMD_86_0_1) are tested for their lengths;
    // else only for their presence, cut at their places whatever they hold.
    bool record_time_lengths_checked = true;
};

RowList fiscal_memory_reports_rows(const FiscalMemoryReportsLimits& limits = {});

}  // namespace korvel::engine::family
