#pragma once
// The four device names that the configurator shows by a display name, and the service objects
// that serve them.
#include <string_view>

#include "platform/com/guid.h"

namespace korvel::brisola {

enum class ServiceObject { Marlune, Kestova };

struct KnownDevice {
    std::string_view key_name;      // the device settings key's name
    std::string_view display_name;  // as the device list shows it
    ServiceObject served_by;
};

// A service object's class as its library registers it.
struct ServiceClass {
    ServiceObject object;
    std::string_view library;      // the file name of the library
    com::CLSID clsid;
    std::string_view prog_ids;     // the ProgIDs it registers, for a person: "Korvel.Fendra.1 or Korvel.Fendra"
};

// The device of a key name, compared without regard to letter case; null for other names.
const KnownDevice* device_by_key_name(std::string_view key_name);

// The class of the service object that serves a device.
const ServiceClass& service_class(const KnownDevice& device);

// Whether the device's service object connects to its printer over LAN (Kestova's drives
// RS-232 only).
bool takes_lan(const KnownDevice& device);

// Marlune's service object is registered under this version-independent ProgID.
inline constexpr std::string_view kMarluneVersionIndependentProgId = "Korvel.Fendra";
inline constexpr std::string_view kMarluneClassDescription = "Fiscal Devices Class";

}  // namespace korvel::brisola
