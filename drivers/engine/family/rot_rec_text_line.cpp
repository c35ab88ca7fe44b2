/*
 * Builds two reads of one record number and, between them, a row that sends a text line.
 */
#include "drivers/engine/family/rot_rec_text_line.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

// Only the codes move with the argument, not the method names: 378 gives codes 378, 379 and 380,
// whose low bytes are 122, 123 and 124.
RowList rot_rec_text_line_rows(int first_code) {
    const Answer rot_rec = {.checks = {{"RotRec", {present(-10524), integer(-10521)}}}};
    return {
        {"CMD_122_0_0(var RotRec)", first_code, "", {}, rot_rec},
        {"CMD_123_0_0(THE_TEXT)", first_code + 1, "{THE_TEXT(100)}",
         {{"THE_TEXT", {present(-10500), length_at_most(100, -10502)}}}},
        {"CMD_124_0_0(var RotRec)", first_code + 2, "", {}, rot_rec},
    };
}

}  // namespace korvel::engine::family
