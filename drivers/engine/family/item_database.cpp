/*
 * Joins fixed bounds for command 107 with the caller's name options and leaves the building of the
 * rows to the shared item database grammar.
 */
#include "drivers/engine/family/item_database.h"

#include "drivers/engine/item_database_family.h"

namespace korvel::engine::family {

RowList item_database_rows(const ItemNameLimits& names) {
    // The qualifier is needed: the plain name would find the function being defined here.
    return engine::item_database_rows({
        .code = 107,
        .max_plu = 999999999,
        .max_price = "999999.99",
        .max_group = 99,
        .name = names.name,
        .name_takes_rest = names.name_takes_rest,
        .read_name = names.read_name,
    });
}

}  // namespace korvel::engine::family
