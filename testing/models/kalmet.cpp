// The Kalmet printer. Beside the Harvin it knows commands 122 to 124 but not 36, answers as an
// unfiscalised printer, writes the amounts of the receipt state with two decimals, has no sale with
// a unit of measure (49 and 52 refuse a "#"), and takes the display sale (52) only with a quantity.
// It answers the current receipt (103) with the invoice number alone behind the sums; its reads of
// what the simulator does not change (registration data, the sums of a period, the number range,
// the date of the last record, a department, the tax number, an operator, a logo row, 122 and 124)
// have fixed answers.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr family::CommandList kCommands({
    .changed =
        {
            // End of registration, days left, registration date and time, tax number, end date.
            {34, A::Fixed, {}, "310726,180,15-01-2024 10:30,204567893,31-07-2026"},
            // Result letter and the sums of groups A to H of the period, the date of its last record.
            {50, A::Fixed, {}, "P0.00,1520.40,310.25,0.00,0.00,0.00,0.00,0.00,050224"},
            {66, A::Fixed, {}, "1,99999,1"},   // first, last and current number of the range
            {86, A::Fixed, {}, "05-02-2024 19:05:00"},
            // Department 1: result letter and tax group, sales and sum of the receipt and in all,
            // the two lines of its name.
            {88, A::Fixed, {}, "P2,0,0.00,0,0.00,BREAD\nPASTRY"},
            {99, A::Fixed, {}, "204567893,KALMET TRADE OOD"},
            // Receipts, sales, their sum, discounts, surcharges and voids with their sums, name and
            // password of the operator.
            {112, A::Fixed, {}, "0,0,0.00,0,0.00,0,0.00,0,0.00,OPERATOR 1,0000"},
            {115, A::Fixed, {}, "00FF00FF00FF00FF00FF00FF00FF00FF00FF00FF00FF00FF"},
        },
});

// A few lines of a receipt; "ФИСКАЛЕН БОН", "ХЛЯБ", "СИРЕНЕ", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "    \x94\x88\x91\x8A\x80\x8B\x85\x8D \x81\x8E\x8D\n"
    "\x95\x8B\x9F\x81                1.20 \x81\n"
    "\x91\x88\x90\x85\x8D\x85              6.80 \x81\n"
    "\x8E\x81\x99\x8E                8.00\n"
    "\x82 \xA1\xB0\xAE\xA9              8.00\n";

constexpr ModelRecord kKalmet{
    .name = "kalmet",
    .diagnostic = "KALMET,1.05BG 02Feb24 1030,4A7C,00110000,KL001234,44001234",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "0,2,BGN,11100000",
    .tax_rates = {0, 2000, 900, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 512, .fiscal_receipts = 430, .closures = 27, .free_records = 1795},
    .last_closure_date = "050224",
    .numbers = {.record_digits = 0, .state_in_cents = false, .receipt_invoice = ReceiptInvoice::NumberAlone},
    .journal = {.info = "P,33554432,2097152,1,27,010124,050224",
                .closure = "P,14,05-02-24 19:05:00,9C04D1E3",
                .text = kJournalText,
                .printed = "2"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& kalmet() { return kKalmet; }

}  // namespace korvel::testing::models
