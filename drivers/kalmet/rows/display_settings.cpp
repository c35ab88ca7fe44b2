// Customer display, registration data, non-fiscal receipt, command 41, header and footer lines
// and print options, paper feed and cut (commands 33 to 47): the family's rows; command 41 sends
// no data field, and the paper feed takes the print option.
#include "drivers/engine/family/display_settings.h"

namespace korvel::kalmet {

using namespace engine;

RowList display_settings_rows() {
    return family::display_settings_rows(
        {.switches = family::Switches::without_data, .header_line = "OUTP_STR", .feed_with_print_option = true});
}

}  // namespace korvel::kalmet
