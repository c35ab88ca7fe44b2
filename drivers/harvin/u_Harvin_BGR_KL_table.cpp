// The Harvin command table, assembled from the row lists of every harvin_<topic>.cpp.
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

// harvin_row_sets.inc is written by the build: one HARVIN_ROW_SET(harvin_<topic>_rows) per file.
#define HARVIN_ROW_SET(rows_function) engine::RowList rows_function();
#include "harvin_row_sets.inc"
#undef HARVIN_ROW_SET

const engine::CommandTable& harvin_table() {
#define HARVIN_ROW_SET(rows_function) rows_function(),
    static const engine::CommandTable table({
#include "harvin_row_sets.inc"
    });
#undef HARVIN_ROW_SET
    return table;
}

}  // namespace korvel::harvin
