// The Harvin profile: the family's texts, with an empty text for a successful command (code 0)
// and a text of its own for a byte wait that ran out (-10525).
#include "drivers/engine/family_profile.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

namespace {

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family_profile("THarvin_BGR_KL");
    p.result_texts[0] = {};
    p.result_texts[-10525] = engine::utf8_texts("Грешка при четене - няма отговор от устройството(timeout).",
                                                "Error reading data - exit by timeout.");
    return p;
}

}  // namespace

const engine::ModelProfile& harvin_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::harvin
