/*
 * Words the refusal of a device name: the service objects other than `refusing` are tried first,
 * and only when none of them has the name does the text ask for a check of the name and its
 * ProgID.
 */
#include "opos/open_refusal.h"

#include "opos/device_settings.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

std::string open_refusal(std::u16string_view device_name, ServiceObject refusing) {
    const std::string name = rtl::utf16_to_utf8(device_name);
    for (ServiceObject service : {ServiceObject::Marlune, ServiceObject::Kestova}) {
        // `refusing` is skipped because naming it again would send the reader back to the same
        // refusal.
        if (service == refusing || !find_device_model(device_name, service, NameMatch::IgnoringCase)) continue;
        const std::string prog_id(service_prog_id(service));
        return name + " is a device of the service object " + prog_id + ": give its key HKEY_LOCAL_MACHINE\\" +
               device_key_path(name) + " that ProgID (brisola --add-device " + name + " " + prog_id + " ...)";
    }
    return name + " is no device of the service object " + std::string(service_prog_id(refusing)) +
           "; check the device name and the ProgID of its key HKEY_LOCAL_MACHINE\\" + device_key_path(name);
}

}  // namespace korvel::opos
