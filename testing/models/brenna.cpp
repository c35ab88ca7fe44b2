// The Brenna printer. Beside the Harvin it has no network settings (36), takes its configuration
// switches (41) with or without data, knows the commands 122 to 124, sells without a unit of
// measure (49 and 52 refuse a "#"), takes the display sale (52) only with a quantity, writes its
// fiscal-memory record numbers with four digits and, fresh from the record, answers as a printer
// not yet fiscalised. It reads back what it does not change as it stands: its registration data
// (34), a department (88), its tax number (99) and the RotRec numbers (122, 124).
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// The department's name "МЛЕЧНИ" LF "ПРОДУКТИ" and the tax number's name "ЕИК", in the
// printer's letters.
constexpr family::CommandList kCommands({
    .changed = {{34, A::Fixed, {}, "310327,467,05-03-24 09:15,204705071,31-03-2027"},
                {88, A::Fixed, {}, "PA,0,0.00,0,0.00,\x8C\x8B\x85\x97\x8D\x88\n\x8F\x90\x8E\x84\x93\x8A\x92\x88"},
                {99, A::Fixed, {}, "204705071,\x85\x88\x8A"}},
});

// A few lines of a receipt; "ФИСКАЛЕН БОН", "КАШКАВАЛ", "МЛЯКО", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "    \x94\x88\x91\x8A\x80\x8B\x85\x8D \x81\x8E\x8D\n"
    "\x8A\x80\x98\x8A\x80\x82\x80\x8B      12.40 \x81\n"
    "\x8C\x8B\x9F\x8A\x8E            2.10 \x81\n"
    "\x8E\x81\x99\x8E            14.50\n"
    "\x82 \xA1\xB0\xAE\xA9          14.50\n";

constexpr ModelRecord kBrenna{
    .name = "brenna",
    .diagnostic = "BRENNA,2.10BG 05Mar24 0915,3B7E,00000000,BR005071,47005071",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 731, .fiscal_receipts = 655, .closures = 61, .free_records = 1764},
    .last_closure_date = "290224",
    .numbers = {.record_digits = 4, .state_in_cents = false,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,67108864,4194304,1,61,050324,290224",
                .closure = "P,11,29-02-24 20:15:00,5E2A9C10",
                .text = kJournalText,
                .printed = "5"},
    .commands = kCommands.rows(),
    .last_record_time = "29-02-2024 20:15:00",
};

}  // namespace

const ModelRecord& brenna() { return kBrenna; }

}  // namespace korvel::testing::models
