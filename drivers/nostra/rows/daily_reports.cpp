// Last fiscal record, day totals, free records, the daily reports, the day's payments and the
// last document (commands 64 to 118): the family's rows; the result letter of the last record
// stands alone in the first item.
#include "drivers/engine/family/daily_reports.h"

namespace korvel::nostra {

engine::RowList daily_reports_rows() {
    return engine::family::daily_reports_rows({.last_record_letter_leads_number = false});
}

}  // namespace korvel::nostra
