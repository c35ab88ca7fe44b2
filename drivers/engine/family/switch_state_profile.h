#pragma once
// The profile of the models whose byte 3 gives the state of the configuration switches: the
// family's texts but for the reserved bits, which read "always 1", bit 2.6, which is not used,
// and the switches Sw1 to Sw7, whose Bulgarian texts name their state. Status exceptions go to the
// log folder's log, and a failed exchange never reports the link's time-out code: it ends as -4
// or -5. Header only: the profile belongs to the driver layer, not to the row sets' core.
#include <string>
#include <utility>

#include "drivers/engine/family_profile.h"

namespace korvel::engine::family {

inline ModelProfile switch_state_profile(std::string class_name) {
    ModelProfile p = family_profile(std::move(class_name));
    for (int byte = 0; byte < 6; ++byte)
        p.status_bits[status_entry(byte, 7)] =
            utf8_texts("Резервиран – винаги е 1.", "Reserved - always 1.");
    mark_not_used(p, {status_entry(2, 6)});
    for (int bit = 0; bit < 7; ++bit) {
        const std::string sw = "Sw" + std::to_string(bit + 1) + ".";
        p.status_bits[status_entry(3, bit)] =
            utf8_texts(("Състояние на " + sw).c_str(), ("Status of " + sw).c_str());
    }
    p.status_log = StatusLog::LogFolder;
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace korvel::engine::family
