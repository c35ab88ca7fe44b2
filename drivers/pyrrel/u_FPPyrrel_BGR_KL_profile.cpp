// The Pyrrel profile: the family's status texts, error bits and result texts as they stand; a
// successful command (code 0) reads "Unknown error." like every code without a text of its own.
// A failed exchange never reports the link's time-out code: it ends as -4 or -5.
#include "drivers/engine/family_profile.h"
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"

namespace korvel::pyrrel {

namespace {

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family_profile("TFP_Pyrrel_BGR_KL");
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace

const engine::ModelProfile& pyrrel_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::pyrrel
