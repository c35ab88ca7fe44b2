// Command 50 for a period and the subtotal of the open receipt (commands 50 and 51): the family's
// rows, but the answer of command 50 is not read.
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/family/subtotal.h"

namespace korvel::tessaro {

using namespace engine;

RowList subtotal_rows() {
    const Rules date = {present(-10500), length_at_most(6, -10502)};
    return family::with_changes(family::subtotal_rows(),
                                {.changed = {{"CMD_50_0_0(StartDate, EndDate)", 50, "{StartDate(6)},{EndDate(6)}",
                                              {{"StartDate", date}, {"EndDate", date}}}}});
}

}  // namespace korvel::tessaro
