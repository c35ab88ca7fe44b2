// Last fiscal-memory record, day totals, free records, the daily reports, the day's payments and
// the last document (commands 64 to 118): the family's rows as they stand.
#include "drivers/engine/family/daily_reports.h"

namespace korvel::jostel {

engine::RowList daily_reports_rows() { return engine::family::daily_reports_rows(); }

}  // namespace korvel::jostel
