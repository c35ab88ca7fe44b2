// The Kalmet profile: the family's texts but for the reserved bits, which read "always 1", bit
// 2.6, which is not used, and the switches of byte 3, whose Bulgarian texts name their state.
// Status exceptions go to the log folder's log, and a failed exchange never reports the link's
// time-out code: it ends as -4 or -5. A successful command (code 0) reads "Unknown error.".
// Its number rules read a full stop alone as 0.
#include <string>

#include "drivers/engine/family_profile.h"
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

namespace korvel::kalmet {

namespace {

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family_profile("TKalmet_BGR_KL");
    for (size_t byte = 0; byte < 6; ++byte)
        p.status_bits[8 * byte + 7] = engine::utf8_texts("Резервиран – винаги е 1.", "Reserved - always 1.");
    p.status_bits[8 * 2 + 6] = engine::utf8_texts("Не се използува.", "Not used.");
    for (size_t bit = 0; bit < 7; ++bit) {
        const std::string sw = "Sw" + std::to_string(bit + 1) + ".";
        p.status_bits[8 * 3 + bit] = engine::utf8_texts(("Състояние на " + sw).c_str(), ("Status of " + sw).c_str());
    }
    p.status_log = engine::StatusLog::LogFolder;
    p.timeout_reporting_methods.clear();
    p.decimal_spelling.lone_separator_is_zero = true;
    return p;
}

}  // namespace

const engine::ModelProfile& kalmet_profile() {
    static const engine::ModelProfile profile = make_profile();
    return profile;
}

}  // namespace korvel::kalmet
