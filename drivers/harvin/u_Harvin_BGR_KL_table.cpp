// The Harvin command table, assembled from the row lists of every rows/<topic>.cpp.
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

// row_sets.inc is written by the build: one ROW_SET(<topic>_rows) per row file.
#define ROW_SET(rows_function) engine::RowList rows_function();
#include "row_sets.inc"
#undef ROW_SET

const engine::CommandTable& harvin_table() {
#define ROW_SET(rows_function) rows_function(),
    static const engine::CommandTable table({
#include "row_sets.inc"
    });
#undef ROW_SET
    return table;
}

}  // namespace korvel::harvin
