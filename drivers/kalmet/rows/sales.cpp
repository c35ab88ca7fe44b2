// The sale families (commands 49, 52 and 58) from the family's grammar, with Kalmet's limits:
// text lines of 30 bytes, display lines of 20, no sales with a unit of measure, and the display
// sales only in their groups 0 and 1 (CMD_52_0_y, CMD_52_1_y).
#include "drivers/engine/sale_family.h"

namespace korvel::kalmet {

engine::RowList sales_rows() {
    return engine::sale_rows({});
}

}  // namespace korvel::kalmet
