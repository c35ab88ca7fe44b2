// Electronic journal, command 119, from the family's grammar with Dovrel's limits: its print by
// dates in the "<" form ends with the last date. Its reads by closure and dates and by flag and
// times separate the first two fields with "," as every printer of the family reads them.
#include "drivers/engine/journal_family.h"

namespace korvel::dovrel {

engine::RowList journal_rows() {
    return engine::journal_rows({.code = 119, .result_letter = 28, .marked_dates_print_ends_with_comma = false});
}

}  // namespace korvel::dovrel
