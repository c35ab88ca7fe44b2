#pragma once
// The rows of the logo (command 115), and with them the two further daily reports (commands 117
// and 118), as the models that share them have them.
#include "drivers/engine/row.h"

namespace korvel::engine::family {

// A logo row read back takes the rest of the answer, commas included, when `row_takes_rest`; else
// it ends at its first comma.
RowList logo_rows(bool row_takes_rest = true);

RowList logo_reports_rows();

}  // namespace korvel::engine::family
