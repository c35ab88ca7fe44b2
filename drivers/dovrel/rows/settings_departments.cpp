// Fiscal settings, barcodes, payment names, the last fiscal-memory record's date and time, and
// departments (commands 83 to 88): the family's rows.
#include "drivers/engine/family/settings_departments.h"

namespace korvel::dovrel {

engine::RowList settings_departments_rows() { return engine::family::settings_departments_rows(); }

}  // namespace korvel::dovrel
