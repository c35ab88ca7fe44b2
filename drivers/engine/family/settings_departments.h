#pragma once
// Fiscal settings, barcodes, payment names, the last fiscal-memory record's date and time, and
// departments (commands 83 to 88), as the models that share them have them.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct SettingsDepartmentsLimits {
    bool payment_name_takes_rest = true;  // a comma in a payment name stays in the name
    bool date_parts_length_checked = true;  // the pieces of the record's date and time have their widths
};

RowList settings_departments_rows(const SettingsDepartmentsLimits& limits = {});

}  // namespace korvel::engine::family
