// Printer information: diagnostics, tax rates, tax number, current receipt, the day, last
// document (commands 90, 97, 99, 103, 110, 113).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

// Describes six read commands that take no input from the caller, so their rows differ mainly in
// how the answer is split and checked. The tax outputs of commands 97 and 103 share one rule set,
// and plain outputs share another that asks only for presence.
RowList printer_info_rows() {
    const Rules rate = {present(-10524), real(-10516)};
    const Rules given = {present(-10524)};
    // Command 90 sends the fixed data "1"; the other five send an empty data field. With both
    // separators, an answer that begins a,b c d,e gives PrinterName a, FwRev b, FwDate c, FwTime d
    // and Chk e.
    return {
        // The firmware revision, date and time stand in one comma field, separated by blanks.
        {"CMD_90_0_0(var PrinterName, var FwRev, var FwDate, var FwTime, var Chk, var Sw, var Serial, var FM)", 90,
         "1", {},
         {.separators = {",", " "},
          .checks = each({"PrinterName", "FwRev", "FwDate", "FwTime", "Chk", "Sw", "Serial", "FM"}, given)}},
        {"CMD_97_0_0(" + output_list(lettered("Tax")) + ")", 97, "", {}, {.checks = each(lettered("Tax"), rate)}},
        {"CMD_99_0_0(var EIK_Text, var EIK_Name)", 99, "", {},
         {.checks = {{"EIK_Text", {present(-10524), length_at_most(14, -10513)}}, {"EIK_Name", given}}}},
        {"CMD_103_0_0(var CanVd, " + output_list(lettered("Tax")) + ", var Inv, var InvNmb)", 103, "", {},
         {.checks = chain({{{"CanVd", {present(-10524), one_of("0,1", -10515)}}},
                           each(lettered("Tax"), rate),
                           each({"Inv", "InvNmb"}, given)})}},
        {"CMD_110_0_0(var Cash, var Credit, var Debit, var Cheque, var Pay1, var Pay2, var Pay3, var Pay4, "
         "var Closure, var Receipt)",
         110, "", {},
         {.checks = chain({each({"Cash", "Credit", "Debit", "Cheque", "Pay1", "Closure"}, given),
                           {{"Receipt", {present(-10524), integer(-10521)}}}})}},
        {"CMD_113_0_0(var DocNum)", 113, "", {}, {.checks = {{"DocNum", {present(-10524), integer(-10521)}}}}},
    };
}

}  // namespace korvel::harvin
