// Item database, command 107: the family's rows, but an item name that holds a "," keeps only
// what stands before it.
#include "drivers/engine/family/item_database.h"

namespace korvel::harvin {

engine::RowList item_database_rows() { return engine::family::item_database_rows({.name_takes_rest = false}); }

}  // namespace korvel::harvin
