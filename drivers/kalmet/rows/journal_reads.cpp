// Electronic journal, command 119, from the family's grammar with Kalmet's limits: its print by
// dates in the "<" form ends with the last date, and its reads by closure and dates and by flag
// and times run the first two fields together (R,*71,2 and R,Z1,2).
#include "drivers/engine/journal_family.h"

namespace korvel::kalmet {

engine::RowList journal_reads_rows() {
    return engine::journal_rows({.code = 119,
                                 .result_letter = 28,
                                 .marked_dates_print_ends_with_comma = false,
                                 .reads_join_first_fields = true});
}

}  // namespace korvel::kalmet
