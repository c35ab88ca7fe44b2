// The Nostra profile: the family's texts but for the many reserved bits, bit 2.6, which is not
// used, and bit 5.3, which names the cash register. Bit 5.5 keeps its two texts as the register
// documents them: the English one names a fiscal-memory reading error, the Bulgarian one reads
// "reserved". Ten bits fail a command, in their own order. A failed exchange never reports the
// link's time-out code: it ends as -4 or -5.
#include "drivers/engine/family_profile.h"
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"

namespace korvel::nostra {

namespace {

// Entries 8 * byte + bit that are reserved and always 0.
constexpr int kReservedZero[] = {2, 4, 6, 10, 11, 12, 13, 17, 24, 25, 26, 27, 28, 29, 30, 32, 40, 42};

// 0.5, 0.1, 0.0, 1.6, 1.1, 1.0, 2.2, 2.0, 4.5, 4.4.
constexpr int kErrorBits[] = {5, 1, 0, 14, 9, 8, 18, 16, 37, 36};

engine::ModelProfile make_profile() {
    engine::ModelProfile p = engine::family_profile("TQX_BGR_Nostra_KLL");
    for (int entry : kReservedZero) p.status_bits[entry] = engine::utf8_texts("Резервиран – винаги е 0.", "Reserved.");
    for (int byte = 0; byte < 6; ++byte)
        p.status_bits[engine::status_entry(byte, 7)] =
            engine::utf8_texts("Резервиран – винаги е 1.", "Reserved.");
    engine::mark_not_used(p, {engine::status_entry(2, 6)});
    p.status_bits[engine::status_entry(5, 3)] =
        engine::utf8_texts("Касата е във фискален режим.", "The printer is in a fiscal mode.");
    p.status_bits[engine::status_entry(5, 5)] =
        engine::utf8_texts("Резервиран – винаги е 0.", "Error during reading from the fiscal memory.");
    p.error_bits.assign(std::begin(kErrorBits), std::end(kErrorBits));
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace

const engine::ModelProfile& nostra_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::nostra
