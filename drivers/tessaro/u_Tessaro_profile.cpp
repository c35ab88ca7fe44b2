// The Tessaro profile. The unit prints through an attached receipt printer: a lost connection to
// it (0.4) and a missing control tape (2.2) fail a command, and the bits of the family's
// electronic journal are the unit's drawer, document and unused bits. Seventeen bits are errors;
// 5.5 (numbers set) is none. Every answer, that of command 119 included, goes through the
// Cyrillic shift, and a failed exchange is always -4 or -5: no method reports the link's time-out.
#include "drivers/engine/family_profile.h"
#include "drivers/tessaro/u_Tessaro.h"

namespace korvel::tessaro {

namespace {

constexpr auto entry = engine::status_entry;

engine::ModelProfile make_profile() {
    using engine::utf8_texts;
    engine::ModelProfile p = engine::family_profile("TFP_Tessaro");
    engine::mark_not_used(p, {entry(1, 5), entry(2, 1), entry(2, 4)});
    p.status_bits[entry(0, 4)] =
        utf8_texts("Няма връзка с печатащото устройство.", "No connection with the printing device.");
    p.status_bits[entry(1, 3)] = utf8_texts("Напрежението на батерията е ниско.", "Low battery.");
    p.status_bits[entry(1, 6)] =
        utf8_texts("Отворен е документ (за матричен печат).", "Open a document (for dot matrix printing).");
    p.status_bits[entry(2, 2)] = utf8_texts("Няма хартия за контролната лента.", "No paper control tape.");
    p.status_bits[entry(2, 6)] = utf8_texts("Отворено е чекмеджето.", "Open a drawer.");
    p.status_bits[entry(5, 2)] =
        utf8_texts("Последният запис във ФП не е успешен.", "The last record in the fiscal memory is not successful.");
    p.status_bits[entry(5, 4)] =
        utf8_texts("Данъчните ставки са зададени поне веднъж.", "Tax rates have been entered at least once.");
    p.status_bits[entry(5, 5)] =
        utf8_texts("Зададени са индивидуален номер на принтера и номер на фискалната памет.",
                   "Serial and fiscal numbers are set.");
    p.error_bits = {entry(0, 5), entry(0, 4), entry(0, 2), entry(0, 1), entry(0, 0), entry(1, 4),
                    entry(1, 3), entry(1, 2), entry(1, 1), entry(1, 0), entry(2, 2), entry(2, 0),
                    entry(4, 5), entry(4, 4), entry(4, 0), entry(5, 2), entry(5, 0)};
    p.printer_byte_answers.clear();
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace

const engine::ModelProfile& tessaro_profile() { return engine::profile_made_once<make_profile>(); }

}  // namespace korvel::tessaro
