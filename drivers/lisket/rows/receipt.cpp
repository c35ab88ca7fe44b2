// Fiscal receipt (commands 48 to 57): the family's rows with fiscal text lines of 38 bytes.
#include "drivers/engine/family/receipt.h"

namespace korvel::lisket {

engine::RowList receipt_rows() { return engine::family::receipt_rows({.fiscal_text = 38}); }

}  // namespace korvel::lisket
