#pragma once
// Where OPOS keeps its Fiscal Printer devices: one key per device name under HKEY_LOCAL_MACHINE,
// whose default value is the ProgID of the service object that serves it.
#include <string>
#include <string_view>

namespace korvel::opos {

// The device keys; a device's key is this followed by its device name.
inline constexpr std::string_view kDeviceKeys = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\";

inline std::string device_key_path(std::string_view device_name) {
    return std::string(kDeviceKeys).append(device_name);
}

}  // namespace korvel::opos
