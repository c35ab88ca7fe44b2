// Electronic journal, command 119, from the family's grammar: its "<" print by dates ends with ","
// after the last date.
#include "drivers/engine/journal_family.h"

namespace korvel::harvin {

engine::RowList journal_reads_rows() { return engine::journal_rows({.marked_dates_print_ends_with_comma = true}); }

}  // namespace korvel::harvin
