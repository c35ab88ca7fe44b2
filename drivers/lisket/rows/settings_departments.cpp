// Fiscal settings, barcodes, payment names, the last fiscal-memory record's date and time, and
// departments (commands 83 to 88): the family's rows, the date and time pieces without widths.
#include "drivers/engine/family/settings_departments.h"

namespace korvel::lisket {

engine::RowList settings_departments_rows() {
    return engine::family::settings_departments_rows({.date_parts_length_checked = false});
}

}  // namespace korvel::lisket
