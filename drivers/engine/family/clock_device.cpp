#include "drivers/engine/family/clock_device.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

// g++ 12 reports the optional bounds of the integer rules moved out of the temporaries of this
// table as maybe uninitialized (a known false positive of its optional copies); every bound is
// set or empty.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
RowList clock_device_rows(const ClockDeviceLimits& limits) {
    const Rules clock_part = {present(-10500), length_at_most(8, -10502)};
    const Rules given = {present(-10524)};
    const Rules sum = {present(-10524), real(-10516)};
    std::vector<ParamRules> receipt_state = {{"FT_Opened", {present(-10524), length_at_most(1, -10513)}},
                                             {"Sales_Num", {present(-10524), integer(-10521)}},
                                             {"Amount", sum}};
    if (limits.receipt_state_has_tender) receipt_state.push_back({"Tender", sum});
    const std::vector<ParamRules> current_receipt_sums = chain({{{"CanVd", {present(-10524), one_of("0,1", -10515)}}},
                                                                each(lettered("Tax"), sum)});
    const Row current_receipt =
        limits.current_receipt_sends_inv
            ? Row{"CMD_103_0_0(var CanVd, " + output_list(lettered("Tax")) + ", Inv, var InvNmb)", 103, "{Inv}",
                  {{"Inv", {present(-10500)}}},
                  {.checks = chain({current_receipt_sums, {{"InvNmb", given}}})}}
            : Row{"CMD_103_0_0(var CanVd, " + output_list(lettered("Tax")) + ", var Inv, var InvNmb)", 103, "", {},
                  {.checks = chain({current_receipt_sums, each({"Inv", "InvNmb"}, given)})}};
    return {
        {"CMD_60_0_0()", 60, ""},
        {"CMD_61_0_0(TRGT_DATE, TRGT_TIME)", 61, "{TRGT_DATE(8)} {TRGT_TIME(8)}",
         {{"TRGT_DATE", clock_part}, {"TRGT_TIME", clock_part}}},
        {"CMD_62_0_0(var FP_ANSWER)", 62, "", {}, {.checks = {{"FP_ANSWER", limits.clock_text}}}},
        {"CMD_62_0_1(var DD, var MM, var YY, var HH, var MMM, var SS)", 62, "", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}}),
          .checks = each({"DD", "MM", "YY", "HH", "MMM", "SS"}, given)}},
        {"CMD_63_0_0()", 63, ""},
        // No presence rule: an empty amount fails as not a number, an empty result letter as none
        // of the list.
        {"CMD_70_0_0(Amount, var ExitCode, var CashSum, var ServIn, var ServOut)", 70, "{Amount}",
         {{"Amount", {real(-10505)}}},
         {.checks = chain({{{"ExitCode", {one_of("P,F", -10515)}}}, each({"CashSum", "ServIn", "ServOut"}, sum)})}},
        {"CMD_71_0_0()", 71, ""},
        {"CMD_76_0_0(var FT_Opened, var Sales_Num, var Amount, var Tender)", 76, "T", {},
         {.checks = receipt_state}},
        {"CMD_80_0_0(SoundData)", 80, "{SoundData}"},
        barcode_row("CMD_84_0_0", ","),
        barcode_row("CMD_84_0_1", ";"),
        // The firmware revision, date and time stand in one comma field, separated by blanks: a
        // blank separates items as a comma does.
        {"CMD_90_0_0(var PrinterName, var FwRev, var FwDate, var FwTime, var Chk, var Sw, var Serial, var FM)", 90,
         "1", {},
         {.separators = {",", " "},
          .checks = each({"PrinterName", "FwRev", "FwDate", "FwTime", "Chk", "Sw", "Serial", "FM"}, given)}},
        {"CMD_92_0_0(LineType)", 92, "{LineType}", {{"LineType", {present(-10500), one_of("1,2,3", -10504)}}}},
        {"CMD_100_0_0(INPUT_TEXT)", 100, "{INPUT_TEXT(40)}",
         {{"INPUT_TEXT", {present(-10500), length_at_most(40, -10502)}}}},
        current_receipt,
        {"CMD_105_0_0()", 105, ""},
        // A number that is not an integer counts as above the bound.
        {"CMD_106_0_0(mSec)", 106, "{mSec}",
         {{"mSec", {present(-10500), integer(-10511).at_most(100, -10511).at_least(limits.shortest_pulse, -10512)}}}},
        {"CMD_109_0_0(EcrCount)", 109, "{EcrCount}",
         {{"EcrCount", {present(-10500), integer(-10511).at_most(1, -10511).at_least(1, -10512)}}}},
    };
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace korvel::engine::family
