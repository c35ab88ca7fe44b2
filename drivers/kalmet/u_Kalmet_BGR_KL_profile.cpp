// The Kalmet profile: the profile of the models whose byte 3 gives the switches' state; a
// successful command (code 0) reads "Unknown error.". Its number rules read a full stop alone as 0.
#include "drivers/engine/family/switch_state_profile.h"
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

namespace korvel::kalmet {

namespace {

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family::switch_state_profile("TKalmet_BGR_KL");
    p.decimal_spelling.lone_separator_is_zero = true;
    return p;
}

}  // namespace

const engine::ModelProfile& kalmet_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::kalmet
