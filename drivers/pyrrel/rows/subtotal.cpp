// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51): the
// family's rows; the result letter of the sums by period is tested only for its presence.
#include "drivers/engine/family/subtotal.h"

namespace korvel::pyrrel {

using namespace engine;

RowList subtotal_rows() { return family::subtotal_rows({.result_letter = {present(-10524)}}); }

}  // namespace korvel::pyrrel
