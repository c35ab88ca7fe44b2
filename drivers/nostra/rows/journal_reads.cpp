// Electronic journal, command 119: of the family's grammar only the read by flag and times and
// the read of the next portion. Both keep the whole journal text, commas included; the read by
// flag and times separates the flag from the first time with "," as every printer of the family
// reads it.
#include "drivers/engine/journal_family.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::nostra {

engine::RowList journal_reads_rows() {
    return engine::rows_named(engine::journal_rows({.result_letter = 1}), {"CMD_119_2_3", "CMD_119_3_0"});
}

}  // namespace korvel::nostra
