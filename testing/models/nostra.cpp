// The Nostra cash register. It names its tax groups by Latin or Cyrillic letters, takes departments
// up to 60, has no sale with a unit of measure (49 and 52 refuse a "#"), takes the display sale
// (52) only with a quantity, and lacks the commands 34, 36, 41, 45, 84 and 122 to 124. Its answer
// to command 64 puts the result letter in an item of its own. What it holds that the simulator does
// not change (tax number, department, operator, logo rows, number range, the time of its last
// record, the period sums of its fiscal memory) it answers in fixed forms. Command 255 (its
// settings) answers its status alone; tests script it.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// Texts in the register's own letters: "ЕИК", "ХЛЯБ", "ПЕКАРНА", "КАРТА".
constexpr family::CommandList kCommands({
    .changed = {{50, A::Fixed, {}, "P0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,120124"},
                {66, A::Fixed, {}, "1,9999999,1"},
                {85, A::PaymentName, {}, "\x8A\x80\x90\x92\x80"},
                {86, A::Fixed, {}, "12-01-2024 19:10:00"},
                {88, A::Fixed, {}, "PB,0,0.00,0,0.00,\x95\x8B\x9F\x81\n\x8F\x85\x8A\x80\x90\x8D\x80"},
                {99, A::Fixed, {}, "131045127,\x85\x88\x8A"},
                {112, A::Fixed, {}, "0,0,0.00,0,0.00,0,0.00,0,0.00,OPERATOR 1,"},
                {115, A::Fixed, {}, "00000000000000000000000000000000"}},
    .missing = {34, 41, 45, 84, 122, 123, 124},
    .extra = {{255}},
});

// A few lines of a receipt; "КАСОВ БОН", "ХЛЯБ", "МЛЯКО", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"
    "\x95\x8B\x9F\x81             1.20 \x81\n"
    "\x8C\x8B\x9F\x8A\x8E            2.10 \x81\n"
    "\x8E\x81\x99\x8E             3.30\n"
    "\x82 \xA1\xB0\xAE\xA9           3.30\n";

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the
// register's own code.
constexpr ModelRecord kNostra{
    .name = "nostra",
    .diagnostic = "NOSTRA,1.05BG 12Jan24 1030,4A1F,00000000,NS004512,36104512",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "0,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 842, .fiscal_receipts = 701, .closures = 37, .free_records = 1788},
    .last_closure_date = "120124",
    .numbers = {.record_digits = 0, .state_in_cents = false, .closure_letter_apart = true,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,33554432,524288,1,37,010124,120124",
                .closure = "P,7,12-01-24 19:10:00,5E22B190",
                .text = kJournalText,
                .printed = "7"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& nostra() { return kNostra; }

}  // namespace korvel::testing::models
