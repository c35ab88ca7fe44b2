#pragma once
// Commands 122 and 124, which answer one record number, and the text line of command 123, as the
// models that share them have them.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

// `first_code` is the code of CMD_122_0_0, passed to CUSTOM_CMD; the text line and the second
// read take the two codes after it. A model may give codes whose low byte alone reaches the
// printer.
RowList rot_rec_text_line_rows(int first_code = 122);

}  // namespace korvel::engine::family
