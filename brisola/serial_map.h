#pragma once
// The COM number that a device path is opened under: the SERIALCOMM map of HKEY_LOCAL_MACHINE
// (value name = device path, data = "COMn") and the numbers of /dev/ttyS<n-1> that need no entry.
#include <optional>
#include <string>
#include <string_view>

namespace korvel::brisola {

inline constexpr std::string_view kSerialMapKey = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

// n of "COMn" in any letter case, n from 1 to 255.
std::optional<int> com_of(std::string_view name);

struct ComNumber {
    int number = 0;
    bool needs_entry = false;  // the map must get device = "COMn"
};

// The number that already opens `device` (an entry of the map for it or for a name of the same
// device, or its own ttyS number), else the lowest number that opens nothing yet: no entry uses
// it and its /dev/ttyS device does not exist. Nothing when all of COM1 to COM255 are taken.
// `dev` is the folder of the tty devices.
std::optional<ComNumber> com_number_for_device(const std::string& device, const std::string& dev = "/dev");

}  // namespace korvel::brisola
