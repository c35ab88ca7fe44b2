// Customer display, registration data, non-fiscal receipt, configuration switches, header and
// footer items, paper feed with its print option, and cut (commands 33 to 47): the family's rows
// with switches of at most 8 bytes and command 41 without data besides; the print option of the
// paper feed is a number from 0 to 3.
#include "drivers/engine/family/display_settings.h"
#include "drivers/engine/family/row_changes.h"

namespace korvel::tessaro {

using namespace engine;

RowList display_settings_rows() {
    // A number that is not an integer counts as above the bound.
    const auto bounded = [](int32_t most, int32_t least) {
        return Rules{present(-10500), integer(-10511).at_most(most, -10511).at_least(least, -10512)};
    };
    return family::with_changes(
        family::display_settings_rows({.switches = family::Switches::at_most_8_or_without_data}),
        {.changed = {{"CMD_44_0_0(TRGT_LINES, TRGT_OPTION)", 44, "{TRGT_LINES},{TRGT_OPTION}",
                      {{"TRGT_LINES", bounded(99, 1)}, {"TRGT_OPTION", bounded(3, 0)}}}}});
}

}  // namespace korvel::tessaro
