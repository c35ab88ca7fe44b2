// The sale families (commands 49 and 58) from the family's grammar, with Dovrel's limits: text
// lines of 30 bytes, departments 1 to 60, no sales with a unit of measure and no display sales
// (the mobile printer has no command 52).
#include "drivers/engine/sale_family.h"

namespace korvel::dovrel {

engine::RowList sales_rows() {
    return engine::sale_rows({
        .line = 30,
        .display_line = 0,
        .unit = 0,
        .unit_exceptions = {},
        .max_department = 60,
        .max_price = "99999999.00",
        .max_percent = "99.00",
        .max_quantity = 99999999,
        .max_plu = 999999999,
        .display_groups = {},
        .unit_sales = false,
    });
}

}  // namespace korvel::dovrel
