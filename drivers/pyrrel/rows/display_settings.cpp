// Customer display, registration data, non-fiscal receipt, configuration switches, header and
// footer lines and print options, paper feed and cut (commands 33 to 47): the family's rows with
// switches of at most 8 bytes and command 41 without data besides.
#include "drivers/engine/family/display_settings.h"
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pyrrel {

using namespace engine;

RowList display_settings_rows() {
    return family::with_changes(
        family::display_settings_rows({.header_index = "ITEM_INDEX", .header_line = "OUT_STR"}),
        // Empty switches send command 41 without data, as CMD_41_0_1 does.
        {.changed = {{"CMD_41_0_0(Switches)", 41, "{Switches(8)}", {{"Switches", {length_at_most(8, -10502)}}}}},
         .extra = {{"CMD_41_0_1()", 41, ""}}});
}

}  // namespace korvel::pyrrel
