#pragma once
// Fiscal-memory closure reads (command 114) of the template family, generated from their
// grammar: the data field is the first closure, "," and the record kind, and in the range form
// "," and the last closure. The printer's result letter ("P", "F" or "E") is data, not a failure.
#include <string>

#include "drivers/engine/row.h"

namespace korvel::engine {

// The family's values are the defaults: a model states only where its limits differ.
struct ClosureReadLimits {
    int code = 114;                   // the command code
    std::string kinds = "0123456";    // the record kinds the model reads, "0" to "6"
    std::string range_kinds = "123";  // the kinds that also have the range form
};

// CMD_114_<kind>_0 for each kind, CMD_114_<kind>_1 for each range kind.
RowList closure_read_rows(const ClosureReadLimits& limits);

}  // namespace korvel::engine
