// The KalmetD printer. Beside the Harvin it knows commands 122 to 124 but not 36, writes the
// amounts of the receipt state with two decimals, has no sale with a unit of measure (49 and 52
// refuse a "#"), takes the display sale (52) only with a quantity, and answers with fixed texts the
// reads of what it keeps but the simulator does not change: registration data, header lines, the
// number range, the last fiscal record's time, departments, the tax number, operators, logo rows
// and the RotRec number. Tax groups go by Latin or Cyrillic letters; it answers as an unfiscalised
// printer.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// Texts in the printer's own letters: "МАГАЗИН КАЛМЕТ"; a department of group А named "ОТДЕЛ",
// "СТОКИ"; "ЕИК"; "ОПЕРАТОР".
constexpr family::CommandList kCommands({
    .changed = {
        {34, A::Fixed, {}, "31.03.26,408,15.01.24 10:30,204567891,31.03.2026"},
        {43, A::Fixed, {}, "\x8C\x80\x83\x80\x87\x88\x8D \x8A\x80\x8B\x8C\x85\x92"},
        {66, A::Fixed, {}, "1,99999999,1"},
        {86, A::Fixed, {}, "15.02.2024 21:05:00"},
        {88, A::Fixed, {}, "P\x80,0,0.00,0,0.00,\x8E\x92\x84\x85\x8B\n\x91\x92\x8E\x8A\x88"},
        {99, A::Fixed, {}, "204567891,\x85\x88\x8A"},
        {112, A::Fixed, {}, "0,0,0.00,0,0.00,0,0.00,0,0.00,\x8E\x8F\x85\x90\x80\x92\x8E\x90,0000"},
        {115, A::Fixed, {}, "000000000000000000000000000000000000000000000000"},
    },
});

// A few lines of a receipt; "КАСОВ БОН", "СИРЕНЕ", "0.450 кг x 12.00", "ОБЩА СУМА", "В брой".
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"
    "\x91\x88\x90\x85\x8D\x85           5.40 \x80\n"
    "0.450 \xAA\xA3 x 12.00\n"
    "\x8E\x81\x99\x80 \x91\x93\x8C\x80      5.40\n"
    "\x82 \xA1\xB0\xAE\xA9           5.40\n";

constexpr ModelRecord kKalmetD{
    .name = "kalmetd",
    .diagnostic = "KALMET-D,3.10BG 21Feb24 1030,A7C4,00000000,KD001804,54001804",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11100000",
    .tax_rates = {0, 2000, 900, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 5120, .fiscal_receipts = 4388, .closures = 211, .free_records = 1614},
    .last_closure_date = "150224",
    .numbers = {.record_digits = 0, .state_in_cents = false,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,67108864,8912896,1,211,010123,150224",
                .closure = "P,24,15-02-24 21:05:00,9D04C6E1",
                .text = kJournalText,
                .printed = "24"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& kalmetd() { return kKalmetD; }

}  // namespace korvel::testing::models
