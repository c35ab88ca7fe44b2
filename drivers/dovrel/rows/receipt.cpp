// Fiscal receipt (commands 48 to 57): the family's rows with fiscal text lines of 30 bytes. A
// payment's amount is read as a number before it is read as an amount: a number beyond the range
// of amounts fails the lower bound.
#include "drivers/engine/family/receipt.h"

namespace korvel::dovrel {

using namespace engine;

RowList receipt_rows() {
    return family::receipt_rows(
        {.fiscal_text = 30,
         .amount_in = {present(-10500), real(-10505),
                       amount(-10507).at_least("0", -10507).at_most("999999999.00", -10506)}});
}

}  // namespace korvel::dovrel
