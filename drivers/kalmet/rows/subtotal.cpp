// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51): the
// family's rows as they stand.
#include "drivers/engine/family/subtotal.h"

namespace korvel::kalmet {

engine::RowList subtotal_rows() { return engine::family::subtotal_rows(); }

}  // namespace korvel::kalmet
