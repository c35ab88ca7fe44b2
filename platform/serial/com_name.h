#pragma once
// The one grammar of a COM name, for every reader of one (the SERIALCOMM map, the serial layer,
// the configurator): "COM" in any letter case and a port number from 1 to 255 in decimal digits,
// without a sign, a blank or a leading zero.
#include <optional>
#include <string>
#include <string_view>

namespace korvel::serial {

inline constexpr int kHighestComNumber = 255;

// n of a COM name; nothing for any other text ("COM$A", "COM 3", "COM+3", "COM0", "COM256").
std::optional<int> com_number(std::string_view name);

// Why a text is no COM name: "COM$A is not a COM name (COM1 to COM255)".
std::string not_a_com_name(std::string_view text);

// A port name ("COM7", "\\.\COM7" or a device path) that starts like a COM name but is none
// ("COM0", "COM256", "\\.\com 3"): why, for the opener to refuse it rather than open a file of
// that name; nothing for any other name.
std::optional<std::string> malformed_com_name(std::string_view port);

}  // namespace korvel::serial
