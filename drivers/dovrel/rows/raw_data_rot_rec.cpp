// Command 120, whose data field the caller builds (bounded only by what a frame carries), the
// reads of one record number (122, 124) and the text of command 123.
#include "drivers/engine/row_helpers.h"

namespace korvel::dovrel {

using namespace engine;

RowList raw_data_rot_rec_rows() {
    const Answer rot_rec = {.checks = {{"RotRec", {present(-10524), integer(-10521)}}}};
    return {
        {"CMD_120_0_0(FP_Answer)", 120, "{FP_Answer}"},
        {"CMD_122_0_0(var RotRec)", 122, "", {}, rot_rec},
        {"CMD_123_0_0(THE_TEXT)", 123, "{THE_TEXT(100)}",
         {{"THE_TEXT", {present(-10500), length_at_most(100, -10502)}}}},
        {"CMD_124_0_0(var RotRec)", 124, "", {}, rot_rec},
    };
}

}  // namespace korvel::dovrel
