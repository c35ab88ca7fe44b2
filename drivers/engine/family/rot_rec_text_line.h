#pragma once
// Commands 122 and 124, which answer one record number, and the text line of command 123, as the
// models that share them have them.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

// The codes passed to CUSTOM_CMD; a model may give codes whose low byte alone reaches the printer.
struct RotRecCodes {
    int first_read = 122;
    int text_line = 123;
    int second_read = 124;
};

RowList rot_rec_text_line_rows(const RotRecCodes& codes = {});

}  // namespace korvel::engine::family
