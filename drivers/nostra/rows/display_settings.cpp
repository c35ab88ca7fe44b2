// Customer display, non-fiscal receipt, header and footer lines and print options, paper feed
// (commands 33 to 47).
#include "drivers/engine/row_helpers.h"

namespace korvel::nostra {

using namespace engine;

RowList display_settings_rows() {
    // No presence rule: an empty counter fails as not a number.
    const Rules counter = {integer(-10521).at_least(0, -10523)};
    const Rules display_text = {present(-10500), length_at_most(20, -10502)};
    return {
        {"CMD_33_0_0()", 33, ""},
        {"CMD_35_0_0(TheText)", 35, "{TheText(20)}", {{"TheText", display_text}}},
        {"CMD_38_0_0(var Allreceipt, var ErrCode)", 38, "", {}, {.checks = {{"Allreceipt", counter}}}},
        {"CMD_39_0_0(var AllReceipt)", 39, "", {}, {.checks = {{"AllReceipt", counter}}}},
        {"CMD_42_0_0(TheText)", 42, "{TheText(46)}", {{"TheText", {present(-10500), length_at_most(46, -10502)}}}},
        {"CMD_43_0_0(ITEM_INDEX, DATA_VALUE)", 43, "{ITEM_INDEX}{DATA_VALUE}", {{"ITEM_INDEX", {present(-10500)}}}},
        // A header or footer line is read back whole, commas included.
        {"CMD_43_0_1(INP_STR, var OUTP_STR)", 43, "I{INP_STR}", {{"INP_STR", {present(-10500)}}},
         {.separators = {}}},
        // A number that is not an integer counts as above the bound.
        {"CMD_44_0_0(TRGT_LINES)", 44, "{TRGT_LINES}",
         {{"TRGT_LINES", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}},
        {"CMD_47_0_0(TRGT_TEXT)", 47, "{TRGT_TEXT(20)}", {{"TRGT_TEXT", display_text}}},
    };
}

}  // namespace korvel::nostra
