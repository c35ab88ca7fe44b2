// Fiscal receipt (commands 48 to 57): the family's rows with fiscal text lines of 38 bytes and
// payment amounts that are not read as real numbers besides.
#include "drivers/engine/family/receipt.h"

namespace korvel::kalmet {

engine::RowList receipt_rows() {
    return engine::family::receipt_rows({.fiscal_text = 38, .amount_read_as_real = false});
}

}  // namespace korvel::kalmet
