#pragma once
// What differs between the three OPOS device names this service object serves.
#include <cstdint>
#include <string_view>

namespace korvel::marlune {

struct DeviceModel {
    std::u16string_view device_name;
    std::u16string_view description;
    int32_t actual_currency;
    int32_t country_code;
    // The Tanzania initialisation takes an open receipt on the printer as opened by this object.
    bool adopts_open_receipt;
};

// The model of a device name, compared exactly (letter case included); null for other names.
const DeviceModel* find_device_model(std::u16string_view device_name);

}  // namespace korvel::marlune
