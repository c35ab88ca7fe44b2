// Receipt cancel and state, clock, sound and barcode (commands 60 to 63, 76, 80, 84).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

RowList clock_sound_barcode_rows() {
    const Rules clock_part = {present(-10500), length_at_most(8, -10502)};
    return {
        {"CMD_60_0_0()", 60, ""},
        {"CMD_61_0_0(TRGT_DATE, TRGT_TIME)", 61, "{TRGT_DATE(8)} {TRGT_TIME(8)}",
         {{"TRGT_DATE", clock_part}, {"TRGT_TIME", clock_part}}},
        {"CMD_62_0_0(var FP_ANSWER)", 62, "", {},
         {.checks = {{"FP_ANSWER", {length_at_most(17, -10513), present(-10524)}}}}},
        {"CMD_62_0_1(var DD, var MM, var YY, var HH, var MMM, var SS)", 62, "", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}}),
          .checks = each({"DD", "MM", "YY", "HH", "MMM", "SS"}, {present(-10524)})}},
        {"CMD_63_0_0()", 63, ""},
        {"CMD_76_0_0(var FT_Opened, var Sales_Num, var Amount, var Tender)", 76, "T", {},
         {.checks = {{"FT_Opened", {present(-10524), length_at_most(1, -10513)}},
                     {"Sales_Num", {present(-10524), integer(-10521)}},
                     {"Amount", {present(-10524), real(-10516)}}}}},
        {"CMD_80_0_0(SoundData)", 80, "{SoundData}"},
        barcode_row("CMD_84_0_0", ","),
        barcode_row("CMD_84_0_1", ";"),
    };
}

}  // namespace korvel::harvin
