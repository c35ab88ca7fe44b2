// The sale families (commands 49, 52 and 58) from the family's grammar, with Harvin's limits.
#include "drivers/engine/sale_family.h"

namespace korvel::harvin {

engine::RowList sales_rows() {
    return engine::sale_rows({
        .line = 42,
        .unit = 8,
        .unit_exceptions = {{"CMD_52_4_4", 28}},
        .display_groups = {0, 1, 2, 3, 4},
        .unit_sales = true,
    });
}

}  // namespace korvel::harvin
