// Item database, command 107: the family's rows, but names of up to 22 bytes are programmed and
// names of up to 36 are accepted when read. An item name that holds a "," keeps only what stands
// before it.
#include "drivers/engine/family/item_database.h"

namespace korvel::nostra {

engine::RowList item_database_rows() {
    return engine::family::item_database_rows({.name = 22, .name_takes_rest = false, .read_name = 36});
}

}  // namespace korvel::nostra
