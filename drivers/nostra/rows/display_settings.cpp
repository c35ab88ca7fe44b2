// Customer display, non-fiscal receipt, header and footer lines and print options, paper feed
// (commands 33 to 47): the family's rows without the registration data, the switches and the cut.
#include "drivers/engine/family/display_settings.h"
#include "drivers/engine/family/row_changes.h"

namespace korvel::nostra {

using namespace engine;

RowList display_settings_rows() {
    return family::with_changes(family::display_settings_rows({.header_line = "OUTP_STR"}),
                                {.missing = {"CMD_34_0_0", "CMD_41_0_0", "CMD_45_0_0"}});
}

}  // namespace korvel::nostra
