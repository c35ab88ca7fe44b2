// Item database, command 107: the family's rows. An item name may hold a ",": a record's name
// takes the rest of the answer.
#include "drivers/engine/family/item_database.h"

namespace korvel::brenna {

engine::RowList item_database_rows() { return engine::family::item_database_rows(); }

}  // namespace korvel::brenna
