// Fiscal-memory reports and the date and time of the last fiscal-memory record (commands 73 to
// 95): the family's rows; the pieces of the date and time are tested only for their presence.
#include "drivers/engine/family/fiscal_memory_reports.h"

namespace korvel::kalmet {

engine::RowList fiscal_memory_reports_rows() {
    return engine::family::fiscal_memory_reports_rows({.record_time_lengths_checked = false});
}

}  // namespace korvel::kalmet
