// Electronic journal, command 119, from the family's grammar with Harvin's limits.
#include "drivers/engine/journal_family.h"

namespace korvel::harvin {

engine::RowList journal_rows() {
    return engine::journal_rows({.code = 119, .result_letter = 28, .marked_dates_print_ends_with_comma = true});
}

}  // namespace korvel::harvin
