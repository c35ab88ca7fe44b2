// The sale families (commands 49 and 58) from the family's grammar, with Dovrel's limits: text
// lines of 30 bytes, departments 1 to 60, no sales with a unit of measure and no display sales
// (the mobile printer has no command 52).
#include "drivers/engine/sale_family.h"

namespace korvel::dovrel {

engine::RowList sales_rows() {
    return engine::sale_rows({.display_line = 0, .display_groups = {}});
}

}  // namespace korvel::dovrel
