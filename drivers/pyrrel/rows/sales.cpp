// The sale families (commands 49, 52 and 58) from the family's grammar, with Pyrrel's limits:
// no sales with a unit of measure, and the display sales only in their groups 0 and 1
// (CMD_52_0_y, CMD_52_1_y).
#include "drivers/engine/sale_family.h"

namespace korvel::pyrrel {

engine::RowList sales_rows() {
    return engine::sale_rows({.line = 42});
}

}  // namespace korvel::pyrrel
