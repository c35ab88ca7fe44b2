// The sale families (commands 49, 52 and 58) from the family's grammar, with Nostra's limits:
// text lines of 30 bytes, departments 1 to 60, no sales with a unit of measure, and the display
// sales only in their groups 0 and 1 (CMD_52_0_y, CMD_52_1_y).
#include "drivers/engine/sale_family.h"

namespace korvel::nostra {

engine::RowList sales_rows() {
    return engine::sale_rows({});
}

}  // namespace korvel::nostra
