/*
 * Keeps two constant tables, devices and the service objects that serve them, and answers lookups
 * over them. A key name is matched by a linear scan of the devices; the served_by of the device
 * found then picks its class record and decides whether it takes a LAN connection.
 */
#include "brisola/known_devices.h"

#include <array>

#include "opos/device_settings.h"
#include "platform/com/typeinfo.h"

namespace korvel::brisola {

namespace {

namespace name = opos::device_name;

constexpr std::array<KnownDevice, 4> kDevices{{
    {name::kHarvinTanzania, "(TAN) Harvin", ServiceObject::Marlune},
    {name::kHarvinZimbabwe, "(ZWE) Harvin", ServiceObject::Marlune},
    {name::kHarvinBulgaria, "(BGR) Harvin", ServiceObject::Marlune},
    {name::kOmbrelKenya, "(KEN) Ombrel ", ServiceObject::Kestova},
}};

constexpr std::array<ServiceClass, 2> kClasses{{
    {ServiceObject::Marlune, "libmarlune.so", com::make_guid("{ECDE972C-0029-4E59-87CA-AABEAB793DFE}"),
     "Korvel.Fendra.1 or Korvel.Fendra"},
    {ServiceObject::Kestova, "libkestova.so", com::make_guid("{166B96A0-92EB-4924-8731-8EFFE881BF6C}"),
     "Kestova.KENOmbrelSO"},
}};

}  // namespace

const KnownDevice* device_by_key_name(std::string_view key_name) {
    for (const KnownDevice& device : kDevices)
        if (com::same_name(device.key_name, key_name)) return &device;
    return nullptr;
}

const ServiceClass& service_class(const KnownDevice& device) {
    // Relies on the order of kClasses: index 1 answers for every value other than Marlune, so a
    // third service object needs its own branch here.
    return device.served_by == ServiceObject::Marlune ? kClasses[0] : kClasses[1];
}

bool takes_lan(const KnownDevice& device) { return device.served_by != ServiceObject::Kestova; }

}  // namespace korvel::brisola
