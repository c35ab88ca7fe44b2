// The Brenna profile: the family's texts, with status bit 2.6 unused on this printer. Status
// exceptions go to the program's own log; a successful command (code 0) reads "Unknown error."
// like every code without a text of its own, and a failed exchange is always -4 or -5: no method
// reports the link's read time-out.
#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/family/bit_2_6_unused_profile.h"

namespace korvel::brenna {

namespace {

engine::ModelProfile make_profile() { return engine::family::bit_2_6_unused_profile("TBrenna_BGR_KL"); }

}  // namespace

const engine::ModelProfile& brenna_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::brenna
