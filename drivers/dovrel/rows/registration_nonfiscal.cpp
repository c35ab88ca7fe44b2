// Registration data, non-fiscal receipt, configuration switches, header and footer lines and
// paper feed (commands 36 to 44).
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

using namespace engine;

RowList registration_nonfiscal_rows() {
    const Rules counter = {integer(-10521).at_least(0, -10523)};
    // Only the journal's remaining space must be there.
    const Answer registration = {.checks = {{"Left", {present(-10524)}}}};
    const std::string registration_outputs = "(var Left, var RegDtTm, var EndDate, var EIK)";
    return {
        {"CMD_36_0_0" + registration_outputs, 36, "", {}, registration},
        {"CMD_36_0_1" + registration_outputs, 36, "P", {}, registration},
        {"CMD_38_0_0(var Allreceipt, var ErrCode)", 38, "", {}, {.checks = {{"Allreceipt", counter}}}},
        {"CMD_39_0_0(var AllReceipt)", 39, "", {}, {.checks = {{"AllReceipt", counter}}}},
        // An empty text goes out as an empty data field.
        {"CMD_41_0_0(Switches)", 41, "{Switches(8)}", {{"Switches", {length_at_most(8, -10502)}}}},
        {"CMD_41_0_1()", 41, ""},
        {"CMD_42_0_0(TheText)", 42, "{TheText(30)}", {{"TheText", {present(-10500), length_at_most(30, -10502)}}}},
        {"CMD_43_0_0(ITEM_INDEX, DATA_VALUE)", 43, "{ITEM_INDEX}{DATA_VALUE}", {{"ITEM_INDEX", {present(-10500)}}}},
        // A header or footer line is read back whole, commas included.
        {"CMD_43_0_1(INP_STR, var OUTP_STR)", 43, "I{INP_STR}", {{"INP_STR", {present(-10500)}}},
         {.separators = {}}},
        {"CMD_44_0_0(TRGT_LINES)", 44, "{TRGT_LINES}",
         {{"TRGT_LINES", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}},
    };
}

}  // namespace korvel::dovrel
