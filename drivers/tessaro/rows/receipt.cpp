// Fiscal receipt: open (also as an invoice receipt), payment, fiscal text, close and the invoice
// client data (commands 48 to 57): the family's rows; the two text lines of a payment may not be
// empty.
#include "drivers/engine/family/receipt.h"

namespace korvel::tessaro {

engine::RowList receipt_rows() { return engine::family::receipt_rows({.payment_lines_required = true}); }

}  // namespace korvel::tessaro
