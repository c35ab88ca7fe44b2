// Fiscal receipt (commands 48 to 57): the family's rows as they stand.
#include "drivers/engine/family/receipt.h"

namespace korvel::jostel {

engine::RowList receipt_rows() { return engine::family::receipt_rows(); }

}  // namespace korvel::jostel
