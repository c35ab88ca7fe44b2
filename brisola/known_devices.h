#pragma once
// The devices that the configurator shows by a display name, and the service objects that serve
// them: the device records (opos/device_models.h), found by the name of a device settings key.
#include <string>
#include <string_view>

#include "opos/device_models.h"

namespace korvel::brisola {

using KnownDevice = opos::DeviceModel;
using opos::ServiceClass;
using opos::ServiceObject;

// The device of a key name, compared without regard to letter case; null for other names.
const KnownDevice* device_by_key_name(std::string_view key_name);

// The name of the device's settings key: its device name.
std::string key_name(const KnownDevice& device);

// The ProgIDs a service object registers, for a person: "Korvel.Fendra.1 or Korvel.Fendra".
std::string prog_ids(const ServiceClass& served);

}  // namespace korvel::brisola
