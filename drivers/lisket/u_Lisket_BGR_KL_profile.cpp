// The Lisket profile: the family's texts, with status bit 2.6 unused on this printer. A
// successful command (code 0) reads "Unknown error." like every code without a text of its own,
// and a failed exchange is always -4 or -5: no method reports the link's read time-out.
#include "drivers/engine/family/bit_2_6_unused_profile.h"
#include "drivers/lisket/u_Lisket_BGR_KL.h"

namespace korvel::lisket {

namespace {

engine::ModelProfile make_profile() { return engine::family::bit_2_6_unused_profile("TLisket_BGR_KL"); }

}  // namespace

const engine::ModelProfile& lisket_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::lisket
