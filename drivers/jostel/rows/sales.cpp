// The sale families (commands 49, 52 and 58) from the family's grammar, with Jostel's limits:
// the sales with a unit of measure (CMD_49_12_y) are there, the display sales only in their
// groups 0 and 1 (CMD_52_0_y, CMD_52_1_y).
#include "drivers/engine/sale_family.h"

namespace korvel::jostel {

engine::RowList sales_rows() {
    return engine::sale_rows({.line = 42, .unit = 8, .unit_sales = true});
}

}  // namespace korvel::jostel
