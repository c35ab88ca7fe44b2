// The mobile Dovrel printer. Beside the Harvin it has no customer display (33, 35, 47, 52), no
// command 34, no paper cut (45), no command 63 and no display text (100); it knows the registration
// query of command 36, the raw data of command 120 and the commands 122 to 124. It sells without a
// unit of measure and writes the amounts of the receipt state with two decimals. What it holds that
// the simulator does not change (registration, tax number, department, operator, logo rows, number
// range, the time of its last record, the period sums of its fiscal memory) it answers in fixed
// forms.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// Texts in the printer's own letters: "ЕИК", "БАНИЦА", "ПАСТА", "КАРТА".
constexpr family::CommandList kCommands({
    .changed = {{50, A::Fixed, {}, "P0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,050324"},
                {66, A::Fixed, {}, "1,9999999,1"},
                {85, A::PaymentName, {}, "\x8A\x80\x90\x92\x80"},
                {86, A::Fixed, {}, "05-03-2024 20:15:00"},
                {88, A::Fixed, {}, "PB,0,0.00,0,0.00,\x81\x80\x8D\x88\x96\x80\n\x8F\x80\x91\x92\x80"},
                {99, A::Fixed, {}, "204005667,\x85\x88\x8A"},
                {112, A::Fixed, {}, "0,0,0.00,0,0.00,0,0.00,0,0.00,OPERATOR 1,"},
                {115, A::Fixed, {}, "00000000000000000000000000000000"}},
    .missing = {33, 34, 35, 45, 47, 52, 63, 100},
    .extra = {{36, A::Fixed, {}, "1461,01-03-24 09:00:00,01-03-2028,204005667"}, {120}},
});

// A few lines of a receipt; "ФИСКАЛЕН БОН", "БАНИЦА", "АЙРЯН", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "    \x94\x88\x91\x8A\x80\x8B\x85\x8D \x81\x8E\x8D\n"
    "\x81\x80\x8D\x88\x96\x80          2.20 \x81\n"
    "\x80\x89\x90\x9F\x8D           1.30 \x81\n"
    "\x8E\x81\x99\x8E             3.50\n"
    "\x82 \xA1\xB0\xAE\xA9           3.50\n";

constexpr ModelRecord kDovrel{
    .name = "dovrel",
    .diagnostic = "DOVREL,1.02BG 05Mar24 1120,3E5A,1,DV000731,47000731",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 342, .fiscal_receipts = 297, .closures = 18, .free_records = 1822},
    .last_closure_date = "050324",
    .numbers = {.record_digits = 0, .state_in_cents = false,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,16777216,524288,1,18,010324,050324",
                .closure = "P,11,05-03-24 20:15:00,4D7B22C9",
                .text = kJournalText,
                .printed = "2"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& dovrel() { return kDovrel; }

}  // namespace korvel::testing::models
