// The Pyrrel printer. It names its tax groups by Latin or Cyrillic letters, has no network settings
// (36), no sale with a unit of measure (49 and 52 refuse a "#"), takes the display sale (52) only
// with a quantity, and offers no commands after 119. It answers the reads that the Harvin answers
// with status bytes only: the registration data (34), a header item (43), the sums of a period
// (50), the invoice range (66), a department (88), the tax number (99), an operator (112) and a
// logo row (115); the time of its last fiscal-memory record (86) is fixed. Its receipt information
// (103) ends with the invoice number alone, without the invoice mark, and its receipt state (76)
// gives amounts with two decimals where the Harvin gives cents.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// Texts in the printer's own letters: "ПИРЕЛ ЕООД", "ВАУЧЕР", "ХЛЯБ" and "ДОБРУДЖА", "ЕИК",
// "ОПЕРАТОР 1".
constexpr family::CommandList kCommands({
    .changed = {{34, A::Fixed, {}, "311228,1737,03-10-2023 14:05:00,201234567,31-12-2028"},
                {43, A::Fixed, {}, "\x8F\x88\x90\x85\x8B \x85\x8E\x8E\x84"},
                {50, A::Fixed, {}, "P0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,050224"},
                {66, A::Fixed, {}, "1,99999999,2204"},
                {85, A::PaymentName, {}, "\x82\x80\x93\x97\x85\x90"},
                {86, A::Fixed, {}, "05-02-2024 19:10:00"},
                {88, A::Fixed, {}, "P\x80,0,0.00,0,0.00,\x95\x8B\x9F\x81\n\x84\x8E\x81\x90\x93\x84\x86\x80"},
                {99, A::Fixed, {}, "201234567,\x85\x88\x8A"},
                {112, A::Fixed, {}, "0,0,0.00,0,0.00,0,0.00,0,0.00,\x8E\x8F\x85\x90\x80\x92\x8E\x90 1,0000"},
                {115, A::Fixed, {}, "00000000FFFFFFFF00000000"}},
    .missing = {122, 123, 124},
});

// A few lines of a receipt; "КАСОВ БОН", "ХЛЯБ ДОБРУДЖА", "МЛЯКО", "ОБЩА СУМА", "В брой".
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"
    "\x95\x8B\x9F\x81 \x84\x8E\x81\x90\x93\x84\x86\x80   1.60 \x81\n"
    "\x8C\x8B\x9F\x8A\x8E           2.20 \x81\n"
    "\x8E\x81\x99\x80 \x91\x93\x8C\x80      3.80\n"
    "\x82 \xA1\xB0\xAE\xA9           3.80\n";

constexpr ModelRecord kPyrrel{
    .name = "pyrrel",
    .diagnostic = "PYRREL,1.42BG 03Oct23 1405,3E9A,00000000,PY010733,44010733",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "0,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 2614, .fiscal_receipts = 2203, .closures = 88, .free_records = 1737},
    .last_closure_date = "050224",
    .numbers = {.record_digits = 0, .state_in_cents = false, .receipt_invoice = ReceiptInvoice::NumberAlone},
    .journal = {.info = "P,33554432,2097152,1,88,031023,050224",
                .closure = "P,12,05-02-24 19:10:00,51C0E7A3",
                .text = kJournalText,
                .printed = "12"},
    .commands = kCommands.rows(),
    // Fiscalised: tax number, serial and fiscal-memory numbers set (4.1, 4.2); fiscal memory
    // formatted, fiscal mode, tax rates entered (5.1, 5.3, 5.4).
    .status = {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A},
};

}  // namespace

const ModelRecord& pyrrel() { return kPyrrel; }

}  // namespace korvel::testing::models
