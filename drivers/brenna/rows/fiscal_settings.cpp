// Fiscal settings, barcode, names of the additional payment types and the date and time of the
// last fiscal-memory record (commands 83 to 86).
#include "drivers/engine/row_helpers.h"

namespace korvel::brenna {

using namespace engine;

RowList fiscal_settings_rows() {
    const Rules payment_type = {present(-10500), length_at_most(1, -10502), one_of("I,J,K,L", -10504)};
    const Rules two_characters = {present(-10524), length_at_most(2, -10513)};
    return {
        fiscal_settings_write_row("CMD_83_0_0", 83),
        fiscal_settings_read_row("CMD_83_0_1", 83),
        barcode_row("CMD_84_0_0", ","),
        barcode_row("CMD_84_0_1", ";"),
        // Only the printer's result letter is kept; an empty one fails as none of the list.
        {"CMD_85_0_0(OPTION, INPUT_NAME, var FP_RESULT)", 85, "{OPTION(1)},{INPUT_NAME(24)}",
         {{"OPTION", payment_type}, {"INPUT_NAME", {present(-10500), length_at_most(24, -10502)}}},
         {.split = Split::positions({{1, 1}}), .checks = {{"FP_RESULT", {one_of("P,F", -10515)}}}}},
        // A payment name is free text: a comma in it stays in the name. It is never tested.
        {"CMD_85_0_1(OPTION, var OUTPUT_NAME)", 85, "{OPTION(1)}", {{"OPTION", payment_type}},
         {.last_takes_rest = true}},
        {"CMD_86_0_0(var LFMR_DT)", 86, "T", {},
         {.checks = {{"LFMR_DT", {present(-10524), length_at_most(19, -10513)}}}}},
        // dd-mm-yyyy hh:mm:ss; the characters between the fields are not looked at.
        {"CMD_86_0_1(var DD, var MM, var YYYY, var HH, var MMM, var SS)", 86, "T", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 4}, {12, 2}, {15, 2}, {18, 2}}),
          .checks = chain({each({"DD", "MM"}, two_characters),
                           {{"YYYY", {present(-10524), length_at_most(4, -10513)}}},
                           each({"HH", "MMM", "SS"}, two_characters)})}},
    };
}

}  // namespace korvel::brenna
