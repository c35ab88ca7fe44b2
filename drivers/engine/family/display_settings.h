#pragma once
// Customer display, registration data, LAN settings, non-fiscal receipt, switches, header and
// footer lines, paper feed and cut (commands 33 to 47), as the models that share them have them.
#include <string>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct DisplaySettingsLimits {
    bool lan_settings = false;  // the LAN settings (CMD_36_0_0 to CMD_36_0_2)
    bool switches_sent = true;  // CMD_41_0_0 sends the caller's switches; else it sends no data field
    // The parameters of a header or footer line read back (CMD_43_0_1).
    std::string header_index = "INP_STR";
    std::string header_line = "DATA_VALUE";
    bool feed_with_print_option = false;  // CMD_44_0_0 takes the print option after the lines
};

RowList display_settings_rows(const DisplaySettingsLimits& limits = {});

}  // namespace korvel::engine::family
