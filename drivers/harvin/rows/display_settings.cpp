// Customer display, registration data, LAN settings, non-fiscal receipt, switches, header and
// footer lines, paper feed and cut (commands 33 to 47): the family's rows with the LAN settings.
#include "drivers/engine/family/display_settings.h"

namespace korvel::harvin {

engine::RowList display_settings_rows() { return engine::family::display_settings_rows({.lan_settings = true}); }

}  // namespace korvel::harvin
