// The sale families (commands 49, 52 and 58) from the family's grammar, with Tessaro's limits:
// every sale of command 49 carries a text line and none a unit of measure; the display sales in
// all four groups; the sales of a programmed item only without the "D" mark (CMD_58_2_y,
// CMD_58_3_y).
#include "drivers/engine/sale_family.h"

namespace korvel::tessaro {

engine::RowList sales_rows() {
    return engine::sale_rows(
        {.line = 36, .display_groups = {0, 1, 2, 3}, .sales_without_lines = false, .programmed_groups = {2, 3}});
}

}  // namespace korvel::tessaro
