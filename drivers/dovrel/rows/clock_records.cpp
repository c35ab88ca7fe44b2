// Receipt cancel, clock, last fiscal record, the day's sums, number range and free records
// (commands 60 to 68): the family's rows.
#include "drivers/engine/family/reports_60_80.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

engine::RowList clock_records_rows() {
    return engine::rows_named(engine::family::reports_60_80_rows(),
                              {"CMD_60_0_0", "CMD_61_0_0", "CMD_62_0_0", "CMD_62_0_1", "CMD_64_0_0", "CMD_65_0_0",
                               "CMD_66_0_0", "CMD_66_0_1", "CMD_68_0_0"});
}

}  // namespace korvel::dovrel
