// Customer display, registration data, non-fiscal receipt, the configuration switches, header,
// footer and print-option items, paper feed and cut (commands 33 to 47): the family's rows with
// switches of at most 8 bytes and command 41 without data besides.
#include "drivers/engine/family/display_settings.h"

namespace korvel::brenna {

using namespace engine;

RowList display_settings_rows() {
    return family::display_settings_rows({.switches = family::Switches::at_most_8_or_without_data});
}

}  // namespace korvel::brenna
