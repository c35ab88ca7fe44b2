// Logo rows, the daily reports of commands 117 and 118, and three methods that the automation
// interface does not publish (CMD_122_0_0 to CMD_124_0_0), all as the family has them but that a
// logo row read back ends at its first comma and that only the low byte of the last three codes
// reaches the printer (62, 63 and 64).
#include "drivers/engine/family/logo_reports.h"
#include "drivers/engine/family/rot_rec_text_line.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList logo_daily_reports_rows() {
    return family::joined({
        family::logo_rows(false),
        {daily_report_row("CMD_117_0_0", 117), daily_report_row("CMD_118_0_0", 118)},
        family::rot_rec_text_line_rows(10046),
    });
}

}  // namespace korvel::harvin
