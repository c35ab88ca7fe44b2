// Fiscal memory, day totals and reports (commands 64 to 73, 79, 86): the family's rows.
#include "drivers/engine/family/fiscal_memory_reports.h"
#include "drivers/engine/family/reports_60_80.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

// Picks ten rows by name from the family's 60 to 80 reports and the two rows of command 86 from
// another family list, then joins them. A further family row has to be named here to join the
// list.
RowList fiscal_memory_reports_rows() {
    return family::joined({
        rows_named(family::reports_60_80_rows(), {"CMD_64_0_0", "CMD_65_0_0", "CMD_66_0_0", "CMD_66_0_1", "CMD_68_0_0",
                                                  "CMD_69_0_0", "CMD_70_0_0", "CMD_71_0_0", "CMD_73_0_0", "CMD_79_0_0"}),
        rows_named(family::fiscal_memory_reports_rows(), {"CMD_86_0_0", "CMD_86_0_1"}),
    });
}

}  // namespace korvel::harvin
