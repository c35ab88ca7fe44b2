// Fiscal settings, barcode, names of the additional payment types and the date and time of the
// last fiscal-memory record (commands 83 to 86): the family's rows. A payment name is free text:
// a comma in it stays in the name.
#include "drivers/engine/family/settings_departments.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::brenna {

engine::RowList fiscal_settings_rows() {
    return engine::rows_named(engine::family::settings_departments_rows(),
                              {"CMD_83_0_0", "CMD_83_0_1", "CMD_84_0_0", "CMD_84_0_1", "CMD_85_0_0", "CMD_85_0_1",
                               "CMD_86_0_0", "CMD_86_0_1"});
}

}  // namespace korvel::brenna
