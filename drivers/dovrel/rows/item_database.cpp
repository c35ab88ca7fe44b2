// Item database, command 107, from the family's grammar with Dovrel's limits. A record's item
// name is free text: a "," in it stays in the name.
#include "drivers/engine/item_database_family.h"

namespace korvel::dovrel {

engine::RowList item_database_rows() {
    return engine::item_database_rows({
        .code = 107,
        .max_plu = 999999999,
        .max_price = "999999.99",
        .max_group = 99,
        .name = 36,
        .name_takes_rest = true,
    });
}

}  // namespace korvel::dovrel
