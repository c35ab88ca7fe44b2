#include "brisola/known_devices.h"

#include <array>

#include "platform/com/typeinfo.h"
#include "platform/opos/device_settings.h"

namespace korvel::brisola {

namespace {

namespace name = opos::device_name;

constexpr std::array<KnownDevice, 4> kDevices{{
    {name::kHarvinTanzania, "(TAN) Harvin", ServiceObject::Marlune},
    {name::kHarvinZimbabwe, "(ZWE) Harvin", ServiceObject::Marlune},
    {name::kHarvinBulgaria, "(BGR) Harvin", ServiceObject::Marlune},
    {name::kOmbrelKenya, "(KEN) Ombrel ", ServiceObject::Kestova},
}};

}  // namespace

const KnownDevice* device_by_key_name(std::string_view key_name) {
    for (const KnownDevice& device : kDevices)
        if (com::same_name(device.key_name, key_name)) return &device;
    return nullptr;
}

bool takes_lan(const KnownDevice& device) { return device.served_by != ServiceObject::Kestova; }

}  // namespace korvel::brisola
