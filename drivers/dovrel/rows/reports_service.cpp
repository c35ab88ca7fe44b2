// The daily financial report, service cash, diagnostic printout, fiscal-memory reports, the state
// of the fiscal receipt with its tender sum and the sound signal (commands 69 to 80): the
// family's rows.
#include "drivers/engine/family/reports_60_80.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

engine::RowList reports_service_rows() {
    return engine::rows_named(engine::family::reports_60_80_rows({.receipt_state_has_tender = true}),
                              {"CMD_69_0_0", "CMD_70_0_0", "CMD_71_0_0", "CMD_73_0_0", "CMD_76_0_0", "CMD_79_0_0",
                               "CMD_80_0_0"});
}

}  // namespace korvel::dovrel
