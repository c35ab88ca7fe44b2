// Customer display, registration data, non-fiscal receipt, switches, header and footer lines,
// paper feed and cut (commands 33 to 47): the family's rows; this printer takes the switches
// command without data, and non-fiscal text lines of 38 bytes.
#include "drivers/engine/family/display_settings.h"

namespace korvel::lisket {

using namespace engine;

RowList display_settings_rows() {
    return family::display_settings_rows({.switches = family::Switches::without_data, .nonfiscal_text = 38});
}

}  // namespace korvel::lisket
