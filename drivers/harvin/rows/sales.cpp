// The sale families (commands 49, 52 and 58) from the family's grammar, with Harvin's limits.
#include "drivers/engine/sale_family.h"

namespace korvel::harvin {

engine::RowList sales_rows() {
    return engine::sale_rows({
        .line = 42,
        .display_line = 20,
        .unit = 8,
        .unit_exceptions = {{"CMD_52_4_4", 28}},
        .max_department = 60,
        .max_price = "99999999.00",
        .max_percent = "99.00",
        .max_quantity = 99999999,
        .max_plu = 999999999,
        .display_groups = {0, 1, 2, 3, 4},
    });
}

}  // namespace korvel::harvin
