#include "brisola/known_devices.h"

#include "platform/rtl/codepage.h"

namespace korvel::brisola {

const KnownDevice* device_by_key_name(std::string_view key_name) {
    return opos::find_any_device_model(rtl::utf8_to_utf16(key_name));
}

std::string key_name(const KnownDevice& device) { return rtl::utf16_to_utf8(device.device_name); }

std::string prog_ids(const ServiceClass& served) {
    std::string text(served.prog_id);
    if (!served.version_independent_prog_id.empty()) text.append(" or ").append(served.version_independent_prog_id);
    return text;
}

}  // namespace korvel::brisola
