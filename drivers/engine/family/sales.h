#pragma once
// The sale families (commands 49, 52 and 58) as the models that share them have them: the
// family's grammar with its defaults, text lines of 30 bytes, departments 1 to 60, no sales with a
// unit of measure and the display sales in their groups 0 and 1.
#include "drivers/engine/sale_family.h"

namespace korvel::engine::family {

inline RowList sales_rows() { return sale_rows({}); }

}  // namespace korvel::engine::family
