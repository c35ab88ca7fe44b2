#pragma once
// Electronic journal (command 119) of the template family, generated from its grammar. The first
// letter of the data field selects the operation: "C" (closure data), "I" (information), "R"
// (read text), "N" (next text portion), "P" (print). Its answer keeps the printer's own bytes (the
// model profile lists the command): text answers pass whole.
#include <cstddef>

#include "drivers/engine/row.h"

namespace korvel::engine {

// The family's values are the defaults: a model states only where its limits differ.
struct JournalLimits {
    int code = 119;              // the command code
    size_t result_letter = 28;   // F_RESULT of the closure data, longest
    // The print by dates in its "<" form (CMD_119_4_1) ends with a "," after the last date.
    bool marked_dates_print_ends_with_comma = false;
};

// CMD_119_0_0 to CMD_119_4_7. A read selected by a closure and dates, or by a flag and times,
// separates the closure from the first date, and the flag from the first time, with ",": a
// printer cannot read them run together.
RowList journal_rows(const JournalLimits& limits);

}  // namespace korvel::engine
