// Customer display, registration data, non-fiscal receipt, switches, header and footer items,
// paper feed and cut (commands 33 to 47).
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList display_settings_rows() {
    const Rules counter = {integer(-10521).at_least(0, -10523)};
    const Rules display_text = {present(-10500), length_at_most(20, -10502)};
    // A number that is not an integer counts as above the bound.
    const auto bounded = [](int32_t most, int32_t least) {
        return Rules{present(-10500), integer(-10511).at_most(most, -10511).at_least(least, -10512)};
    };
    return {
        {"CMD_33_0_0()", 33, ""},
        // ToPrint is never tested. The first date stands for its own presence: an empty one fails
        // its lower length bound.
        {"CMD_34_0_0(ToPrint, var ShortEndDate, var Left, var RegDtTm, var EIK, var EndDate)", 34, "{ToPrint}", {},
         {.checks = {{"ShortEndDate", {length_at_most(8, -10513), length_at_least(1, -10514)}},
                     {"Left", {present(-10524), integer(-10521).at_least(0, -10523)}},
                     {"RegDtTm", {present(-10524)}},
                     {"EIK", {present(-10524), length_at_most(13, -10513), length_at_least(9, -10514)}},
                     {"EndDate", {length_at_most(10, -10513), length_at_least(10, -10514)}}}}},
        {"CMD_35_0_0(TheText)", 35, "{TheText(20)}", {{"TheText", display_text}}},
        {"CMD_38_0_0(var Allreceipt, var ErrCode)", 38, "", {}, {.checks = {{"Allreceipt", counter}}}},
        {"CMD_39_0_0(var AllReceipt)", 39, "", {}, {.checks = {{"AllReceipt", counter}}}},
        // Empty switches pass: the command then goes out without data, as from CMD_41_0_1.
        {"CMD_41_0_0(Switches)", 41, "{Switches(8)}", {{"Switches", {length_at_most(8, -10502)}}}},
        {"CMD_41_0_1()", 41, ""},
        {"CMD_42_0_0(TheText)", 42, "{TheText(46)}", {{"TheText", {present(-10500), length_at_most(46, -10502)}}}},
        {"CMD_43_0_0(ITEM_INDEX, DATA_VALUE)", 43, "{ITEM_INDEX}{DATA_VALUE}", {{"ITEM_INDEX", {present(-10500)}}}},
        // An item's value is read back whole, commas included.
        {"CMD_43_0_1(INP_STR, var DATA_VALUE)", 43, "I{INP_STR}", {{"INP_STR", {present(-10500)}}},
         {.separators = {}}},
        {"CMD_44_0_0(TRGT_LINES, TRGT_OPTION)", 44, "{TRGT_LINES},{TRGT_OPTION}",
         {{"TRGT_LINES", bounded(99, 1)}, {"TRGT_OPTION", bounded(3, 0)}}},
        {"CMD_45_0_0()", 45, ""},
        {"CMD_47_0_0(TRGT_TEXT)", 47, "{TRGT_TEXT(20)}", {{"TRGT_TEXT", display_text}}},
    };
}

}  // namespace korvel::tessaro
