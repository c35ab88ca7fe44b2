// Fiscal receipt (commands 48 to 57): the family's rows with payment amounts that are not read as
// real numbers besides. The numbers go out as the caller wrote them, never cut; of the client
// data only the registration number is cut.
#include "drivers/engine/family/receipt.h"

namespace korvel::brenna {

using namespace engine;

RowList receipt_rows() {
    return family::receipt_rows({.amount_in = {present(-10500), amount(-10506).at_most("999999999.00", -10506)}});
}

}  // namespace korvel::brenna
