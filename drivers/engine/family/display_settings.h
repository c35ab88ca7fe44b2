#pragma once
// Customer display, registration data, LAN settings, non-fiscal receipt, switches, header and
// footer lines, paper feed and cut (commands 33 to 47), as the models that share them have them.
#include <cstddef>
#include <string>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

// The configuration switches (command 41): sent as the caller wrote them, a command without data,
// or at most 8 bytes where empty switches send the command without data as CMD_41_0_1 does.
enum class Switches { as_written, without_data, at_most_8_or_without_data };

struct DisplaySettingsLimits {
    bool lan_settings = false;  // the LAN settings (CMD_36_0_0 to CMD_36_0_2)
    Switches switches = Switches::as_written;
    size_t nonfiscal_text = 46;  // the bytes of a non-fiscal text line (CMD_42_0_0)
    // The parameters of a header or footer line read back (CMD_43_0_1).
    std::string header_index = "INP_STR";
    std::string header_line = "DATA_VALUE";
    bool feed_with_print_option = false;  // CMD_44_0_0 takes the print option after the lines
};

RowList display_settings_rows(const DisplaySettingsLimits& limits = {});

// Option records that several models state alike, named in a model's FAMILY_ROWS as display_settings:<name>.
namespace display_settings_options {
// With the LAN settings.
inline DisplaySettingsLimits lan_settings() { return {.lan_settings = true}; }
// The models whose byte 3 gives the switches' state: command 41 sends no data field, a header or
// footer line reads back as OUTP_STR, and the paper feed takes the print option.
inline DisplaySettingsLimits switch_state() {
    return {.switches = Switches::without_data, .header_line = "OUTP_STR", .feed_with_print_option = true};
}
}  // namespace display_settings_options

}  // namespace korvel::engine::family
