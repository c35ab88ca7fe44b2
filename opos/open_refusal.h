#pragma once
// Why a service object does not open a device name, in words a person can act on. The control
// object reads it from ErrorString after the refusal.
#include <string>
#include <string_view>

#include "opos/device_models.h"

namespace korvel::opos {

// A device key that names the service object of another device is the usual cause: the text says
// which service object the device needs. For a name no service object serves it lists the names
// `refusing` serves.
std::string open_refusal(std::u16string_view device_name, ServiceObject refusing);

}  // namespace korvel::opos
