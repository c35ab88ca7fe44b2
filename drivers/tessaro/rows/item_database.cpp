// Item database, command 107: the family's rows, but a comma in an item name ends the name: what
// follows it is a surplus item.
#include "drivers/engine/family/item_database.h"

namespace korvel::tessaro {

engine::RowList item_database_rows() { return engine::family::item_database_rows({.name_takes_rest = false}); }

}  // namespace korvel::tessaro
