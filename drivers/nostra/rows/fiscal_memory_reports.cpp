// Fiscal-memory reports and the date and time of the last fiscal-memory record (commands 73 to
// 95): the family's rows as they stand.
#include "drivers/engine/family/fiscal_memory_reports.h"

namespace korvel::nostra {

engine::RowList fiscal_memory_reports_rows() { return engine::family::fiscal_memory_reports_rows(); }

}  // namespace korvel::nostra
