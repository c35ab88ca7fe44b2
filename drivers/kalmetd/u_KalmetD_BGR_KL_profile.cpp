// The KalmetD profile: the profile of the models whose byte 3 gives the switches' state; a
// successful command (code 0) reads "Unknown error.".
#include "drivers/engine/family/switch_state_profile.h"
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"

namespace korvel::kalmetd {

namespace {

engine::ModelProfile make_profile() { return engine::family::switch_state_profile("TKalmetD_BGR_KL"); }

}  // namespace

const engine::ModelProfile& kalmetd_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::kalmetd
