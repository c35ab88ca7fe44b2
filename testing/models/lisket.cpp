// The Lisket printer. Beside the Harvin it has no network settings (36) and knows the commands 122
// to 124; it sells without a unit of measure, takes the display sale (52) only with a quantity,
// writes the amounts of the receipt state with two decimals and, fresh from the record, answers as
// a printer not yet fiscalised. It reads back what it does not change as it stands: its
// registration data (34), a department (88), its tax number (99) and the RotRec numbers (122, 124).
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// The department's name "ХЛЯБ" LF "И ТЕСТЕНИ" and the tax number's name "ЕИК", in the printer's
// letters.
constexpr family::CommandList kCommands({
    .changed = {{34, A::Fixed, {}, "150127,388,02-01-24 10:30,175001234,15-01-2027"},
                {88, A::Fixed, {}, "PA,0,0.00,0,0.00,\x95\x8B\x9F\x81\n\x88 \x92\x85\x91\x92\x85\x8D\x88"},
                {99, A::Fixed, {}, "175001234,\x85\x88\x8A"}},
});

// A few lines of a receipt; "КАСОВА БЕЛЕЖКА", "СИРЕНЕ", "ХЛЯБ", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "   \x8A\x80\x91\x8E\x82\x80 \x81\x85\x8B\x85\x86\x8A\x80\n"
    "\x91\x88\x90\x85\x8D\x85          6.90 \x81\n"
    "\x95\x8B\x9F\x81            1.20 \x81\n"
    "\x8E\x81\x99\x8E             8.10\n"
    "\x82 \xA1\xB0\xAE\xA9           8.10\n";

constexpr ModelRecord kLisket{
    .name = "lisket",
    .diagnostic = "LISKET,1.05BG 12Feb24 1030,7A1C,00000000,LK001234,44001234",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 518, .fiscal_receipts = 402, .closures = 27, .free_records = 1810},
    .last_closure_date = "150124",
    .numbers = {.record_digits = 0, .state_in_cents = false,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,33554432,2097152,1,27,020124,150124",
                .closure = "P,14,15-01-24 19:05:00,9C04E1B7",
                .text = kJournalText,
                .printed = "4"},
    .commands = kCommands.rows(),
    .last_record_time = "15-01-2024 19:05:00",
};

}  // namespace

const ModelRecord& lisket() { return kLisket; }

}  // namespace korvel::testing::models
