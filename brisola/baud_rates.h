#pragma once
// The serial speeds the configurator offers, in the order of its list.
#include <array>
#include <string_view>

namespace korvel::brisola {

inline constexpr std::array<std::string_view, 8> kBaudRates{"1200",  "2400",  "4800",  "9600",
                                                            "19200", "38400", "57600", "115200"};

}  // namespace korvel::brisola
