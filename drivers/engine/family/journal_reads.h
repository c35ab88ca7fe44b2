#pragma once
// Electronic journal (command 119) as the models that share it have it: the family's grammar with
// its defaults, whose "<" print by dates ends with the last date.
#include "drivers/engine/journal_family.h"

namespace korvel::engine::family {

inline RowList journal_reads_rows() { return journal_rows({}); }

}  // namespace korvel::engine::family
