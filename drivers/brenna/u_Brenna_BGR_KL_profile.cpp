// The Brenna profile: the family's texts, with status bit 2.6 unused on this printer. Status
// exceptions go to the program's own log; a successful command (code 0) reads "Unknown error."
// like every code without a text of its own, and a failed exchange is always -4 or -5: no method
// reports the link's read time-out.
#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/family_profile.h"

namespace korvel::brenna {

namespace {

constexpr size_t kUnusedBit = 8 * 2 + 6;

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family_profile("TBrenna_BGR_KL");
    p.status_bits[kUnusedBit] = engine::utf8_texts("Не се използува.", "Not used.");
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace

const engine::ModelProfile& brenna_profile() {
    static const engine::ModelProfile profile = make_profile();
    return profile;
}

}  // namespace korvel::brenna
