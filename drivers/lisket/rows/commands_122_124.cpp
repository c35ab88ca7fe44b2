// Commands 122 to 124: two reads of one record number and one text of at most 100 characters.
#include "drivers/engine/row_helpers.h"

namespace korvel::lisket {

using namespace engine;

RowList commands_122_124_rows() {
    const Answer record_number = {.checks = {{"RotRec", {present(-10524), integer(-10521)}}}};
    return {
        {"CMD_122_0_0(var RotRec)", 122, "", {}, record_number},
        {"CMD_123_0_0(THE_TEXT)", 123, "{THE_TEXT(100)}",
         {{"THE_TEXT", {present(-10500), length_at_most(100, -10502)}}}},
        {"CMD_124_0_0(var RotRec)", 124, "", {}, record_number},
    };
}

}  // namespace korvel::lisket
