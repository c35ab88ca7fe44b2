// Item database, command 107, from the family's grammar with Tessaro's limits. A comma in an item
// name ends the name: what follows it is a surplus item.
#include "drivers/engine/item_database_family.h"

namespace korvel::tessaro {

engine::RowList item_database_rows() {
    return engine::item_database_rows({
        .code = 107,
        .max_plu = 999999999,
        .max_price = "999999.99",
        .max_group = 99,
        .name = 36,
        .name_takes_rest = false,
    });
}

}  // namespace korvel::tessaro
