// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51): the
// family's rows; the sums of groups G and H have at most 10 bytes in every form of the subtotal.
#include "drivers/engine/family/subtotal.h"

namespace korvel::lisket {

using namespace engine;

RowList subtotal_rows() {
    return family::subtotal_rows(
        {.result_letter = {present(-10524), length_at_most(1, -10513)}, .percentage_tax_gh = 10});
}

}  // namespace korvel::lisket
