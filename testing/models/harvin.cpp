// The Harvin printer, the reference of the template family: its sales (49, 52) take every data
// form, a unit of measure and a display sale without a quantity included; command 103 gives the
// open receipt's sums with the invoice mark and number; 114 sums the closures made; it knows
// command 36 and lacks 122 to 124.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr family::CommandList kCommands({
    .changed = {{49, A::Sale}, {52, A::Sale}},
    .missing = {122, 123, 124},
    .extra = {{36}},
});

// A few lines of a receipt; "КАСОВ БОН", "ХЛЯБ", "2 брой x 0.80", "МЛЯКО", "ОБЩА СУМА".
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"
    "\x95\x8B\x9F\x81            1.20 \x80\n"
    "2 \xA1\xB0\xAE\xA9 x 0.80\n"
    "\x8C\x8B\x9F\x8A\x8E            1.60 \x80\n"
    "\x8E\x81\x99\x80 \x91\x93\x8C\x80      2.80\n";

constexpr ModelRecord kHarvin{
    .name = "harvin",
    .diagnostic = "HARVIN,1.00BG 10Jan24 1200,8F3A,10000000,HV000123,02000123",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11110000",
    .tax_rates = {2000, 2000, 900, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 344, .fiscal_receipts = 11, .closures = 12, .free_records = 1800},
    .last_closure_date = "090124",
    .numbers = {.record_digits = 0, .state_in_cents = true, .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,16777216,524288,1,12,010124,100124",
                .closure = "P,12,10-01-24 12:00:00,4F2A9C17",
                .text = kJournalText,
                .printed = "5"},
    .commands = kCommands.rows(),
    .last_record_time = "09-01-2024 21:00:00",
    // Fiscalised: tax number, serial and fiscal-memory numbers set (4.1, 4.2); fiscal memory
    // formatted, fiscal mode, tax rates entered (5.1, 5.3, 5.4).
    .status = {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A},
};

}  // namespace

const ModelRecord& harvin() { return kHarvin; }

}  // namespace korvel::testing::models
