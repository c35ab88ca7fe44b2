#pragma once
// Fiscal-memory closure reads (command 114) as the models that share them have them: the family's
// grammar with its defaults, every record kind and the range form of the totals, net sums and
// tax sums.
#include "drivers/engine/closure_read_family.h"

namespace korvel::engine::family {

inline RowList closure_reads_rows() { return closure_read_rows({}); }

}  // namespace korvel::engine::family
