// Command 120, whose data field the caller builds (bounded only by what a frame carries), and the
// family's reads of one record number (122, 124) and text of command 123.
#include "drivers/engine/family/rot_rec_text_line.h"
#include "drivers/engine/family/row_changes.h"

namespace korvel::dovrel {

using namespace engine;

RowList raw_data_rot_rec_rows() {
    return family::joined({{{"CMD_120_0_0(FP_Answer)", 120, "{FP_Answer}"}}, family::rot_rec_text_line_rows()});
}

}  // namespace korvel::dovrel
