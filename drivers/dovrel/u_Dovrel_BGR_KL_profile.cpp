// The Dovrel profile: the family's texts but for the reserved bits, which read "always 1", bits
// 0.3 and 2.6, which are not used, and the low battery of bit 1.3. The mobile printer fails a
// command on its tax terminal (1.6) but not on a cleared memory, a low battery or the end of the
// journal memory. A failed exchange never reports the link's time-out code: it ends as -4 or -5.
// A successful command (code 0) reads "Unknown error.".
#include <iterator>

#include "drivers/dovrel/u_Dovrel_BGR_KL.h"
#include "drivers/engine/family_profile.h"

namespace korvel::dovrel {

namespace {

constexpr auto entry = engine::status_entry;

// In the order Check_Status examines them.
constexpr int kErrorBits[] = {entry(0, 5), entry(0, 4), entry(0, 2), entry(0, 1), entry(0, 0), entry(1, 6),
                              entry(1, 4), entry(1, 1), entry(1, 0), entry(2, 0), entry(4, 5), entry(4, 4),
                              entry(4, 0), entry(5, 5), entry(5, 2), entry(5, 0)};

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family_profile("TDovrel_BGR_KL");
    for (int byte = 0; byte < 6; ++byte)
        p.status_bits[entry(byte, 7)] = engine::utf8_texts("Резервиран – винаги е 1.", "Reserved - always 1.");
    engine::mark_not_used(p, {entry(0, 3), entry(2, 6)});
    // The marker stands in the English text only.
    p.status_bits[entry(1, 3)] = engine::utf8_texts("Слаба батерия(Предупр. при напр. под 7.4 V).",
                                                    "# Low battery (Alert. voltage below 7.4 V).");
    p.error_bits.assign(std::begin(kErrorBits), std::end(kErrorBits));
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace

const engine::ModelProfile& dovrel_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::dovrel
