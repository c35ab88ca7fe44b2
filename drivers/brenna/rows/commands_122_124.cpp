// Commands 122 and 124, which answer one integer, and the text line of command 123.
#include "drivers/engine/row_helpers.h"

namespace korvel::brenna {

using namespace engine;

RowList commands_122_124_rows() {
    const Answer rot_rec = {.checks = {{"RotRec", {present(-10524), integer(-10521)}}}};
    return {
        {"CMD_122_0_0(var RotRec)", 122, "", {}, rot_rec},
        {"CMD_123_0_0(THE_TEXT)", 123, "{THE_TEXT(100)}",
         {{"THE_TEXT", {present(-10500), length_at_most(100, -10502)}}}},
        {"CMD_124_0_0(var RotRec)", 124, "", {}, rot_rec},
    };
}

}  // namespace korvel::brenna
