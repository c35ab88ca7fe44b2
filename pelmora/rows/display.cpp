// The customer display (commands 33, 35, 47, 63 and 100).
#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

// Returns the rows of the display commands, with their texts limited to 20 or 40 characters.
RowList display_rows() {
    // The limit equals the (20) in both templates that use this rule, so change them together.
    const Rules line = {present(-10500), length_at_most(20, -10502)};
    return {
        {"CMD_33_0_0()", 33},
        {"CMD_35_0_0(TRGT_TEXT)", 35, "{TRGT_TEXT(20)}", {{"TRGT_TEXT", line}}},
        {"CMD_47_0_0(TRGT_TEXT)", 47, "{TRGT_TEXT(20)}", {{"TRGT_TEXT", line}}},
        {"CMD_63_0_0()", 63},
        {"CMD_100_0_0(INPUT_TEXT)", 100, "{INPUT_TEXT(40)}",
         {{"INPUT_TEXT", {present(-10500), length_at_most(40, -10502)}}}},
    };
}

}  // namespace korvel::pelmora
