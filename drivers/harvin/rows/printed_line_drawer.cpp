// Printed line, display text and cash drawer (commands 92, 100, 106).
#include "drivers/engine/row.h"

namespace korvel::harvin {

using namespace engine;

// Spells out three rows with their input limits. For mSec, 101 is refused with -10511, the code
// also used for a non-integer, while -1 gives -10512.
RowList printed_line_drawer_rows() {
    return {
        {"CMD_92_0_0(LineType)", 92, "{LineType}", {{"LineType", {present(-10500), one_of("1,2,3", -10504)}}}},
        {"CMD_100_0_0(INPUT_TEXT)", 100, "{INPUT_TEXT(40)}",
         {{"INPUT_TEXT", {present(-10500), length_at_most(40, -10502)}}}},
        {"CMD_106_0_0(mSec)", 106, "{mSec}",
         {{"mSec", {present(-10500), integer(-10511).at_most(100, -10511).at_least(0, -10512)}}}},
    };
}

}  // namespace korvel::harvin
