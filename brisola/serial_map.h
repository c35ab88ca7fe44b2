#pragma once
// The COM number that a device path is opened under: the SERIALCOMM map of HKEY_LOCAL_MACHINE
// (value name = device path, data = "COMn") and the numbers of /dev/ttyS<n-1> that need no entry.
// The choice reads the machine store through the transaction that writes it, so that two
// configurators never hand out one number twice.
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace korvel::brisola {

inline constexpr std::string_view kSerialMapKey = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

struct ComNumber {
    int number = 0;
    bool needs_entry = false;  // the map must get device = "COMn"
};

// The data of the map's entry named `device` when it is no COM name (so no reader takes it).
std::optional<std::string> malformed_entry(const reg::Hive& machine, const std::string& device);

// The number that already opens `device` (an entry of the map for it or for a name of the same
// device, or its own ttyS number), else the lowest number that opens nothing yet: no entry uses
// it and its /dev/ttyS device does not exist. Nothing when all of COM1 to COM255 are taken.
// `dev` is the folder of the tty devices.
std::optional<ComNumber> com_number_for_device(const reg::Hive& machine, const std::string& device,
                                               const std::string& dev = "/dev");

}  // namespace korvel::brisola
