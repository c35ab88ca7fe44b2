// Fiscal-memory closure reads, command 114, from the family's grammar: every record kind, and the
// range form of the totals, net sums and tax sums.
#include "drivers/engine/closure_read_family.h"

namespace korvel::nostra {

engine::RowList closure_reads_rows() {
    return engine::closure_read_rows({.code = 114, .kinds = "0123456", .range_kinds = "123"});
}

}  // namespace korvel::nostra
