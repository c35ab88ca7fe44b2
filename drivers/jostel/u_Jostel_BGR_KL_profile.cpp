// The Jostel profile: the family's status texts, error bits and result texts as they stand; a
// successful command (code 0) reads "Unknown error." like every code without a text of its own.
#include "drivers/engine/family_profile.h"
#include "drivers/jostel/u_Jostel_BGR_KL.h"

namespace korvel::jostel {

namespace {

engine::ModelProfile make_profile() { return engine::family_profile("TJostel_BGR_KL"); }

}  // namespace

const engine::ModelProfile& jostel_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::jostel
