// Fiscal receipt (commands 48 to 57): the family's rows with fiscal text lines of 38 bytes and
// payment amounts that are not read as real numbers besides.
#include "drivers/engine/family/receipt.h"

namespace korvel::kalmet {

using namespace engine;

RowList receipt_rows() {
    return family::receipt_rows(
        {.fiscal_text = 38, .amount_in = {present(-10500), amount(-10506).at_most("999999999.00", -10506)}});
}

}  // namespace korvel::kalmet
