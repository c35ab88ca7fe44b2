// The daily financial report, service cash, diagnostic printout, fiscal-memory reports, the state
// of the fiscal receipt and the sound signal (commands 69 to 80).
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

using namespace engine;

RowList reports_service_rows() {
    const Rules sum = {present(-10524), real(-10516)};
    return {
        daily_report_row("CMD_69_0_0", 69),
        // No presence rules: an empty amount fails as not a number, an empty letter the list.
        {"CMD_70_0_0(Amount, var ExitCode, var CashSum, var ServIn, var ServOut)", 70, "{Amount}",
         {{"Amount", {real(-10505)}}},
         {.checks = chain({{{"ExitCode", {one_of("P,F", -10515)}}}, each({"CashSum", "ServIn", "ServOut"}, sum)})}},
        {"CMD_71_0_0()", 71, ""},
        number_range_row("CMD_73_0_0", 73, "StartRec", "EndRec"),
        {"CMD_76_0_0(var FT_Opened, var Sales_Num, var Amount, var Tender)", 76, "T", {},
         {.checks = {{"FT_Opened", {present(-10524), length_at_most(1, -10513)}},
                     {"Sales_Num", {present(-10524), integer(-10521)}},
                     {"Amount", sum},
                     {"Tender", sum}}}},
        date_range_report_row("CMD_79_0_0", 79),
        {"CMD_80_0_0(SoundData)", 80, "{SoundData}"},
    };
}

}  // namespace korvel::dovrel
