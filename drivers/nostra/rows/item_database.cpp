// Item database, command 107, from the family's grammar with Nostra's limits: names of up to 22
// bytes are programmed, names of up to 36 are accepted when read. An item name that holds a ","
// keeps only what stands before it.
#include "drivers/engine/item_database_family.h"

namespace korvel::nostra {

engine::RowList item_database_rows() {
    return engine::item_database_rows({
        .code = 107,
        .max_plu = 999999999,
        .max_price = "999999.99",
        .max_group = 99,
        .name = 22,
        .name_takes_rest = false,
        .read_name = 36,
    });
}

}  // namespace korvel::nostra
