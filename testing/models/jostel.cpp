// The Jostel printer. Beside the Harvin it names its tax groups only by Cyrillic letters, books
// group А free of tax, writes its fiscal-memory record numbers with four digits and the amounts of
// the receipt state with two decimals, and takes the display sale (52) only with a quantity and
// without a unit of measure. It answers the reads of its registration data (34), LAN settings (36)
// and tax number (99).
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// Registration data: short end date, the count left, registration date and time, tax number, end
// date.
constexpr std::string_view kRegistration = "31-03-27,1200,15-03-2023 09:15:00,204512378,31-03-2027";
// IP address, subnet mask, TCP port, default gateway, MAC address.
constexpr std::string_view kLanSettings = "192.168.0.120,255.255.255.0,4999,192.168.0.1,00-1E-C0-45-12-A7";
// The tax number and the name it is registered to, "КАФЕ ЕСПРЕСО ЕООД".
constexpr std::string_view kTaxNumber = "204512378,\x8A\x80\x94\x85 \x85\x91\x8F\x90\x85\x91\x8E \x85\x8E\x8E\x84";

constexpr family::CommandList kCommands({
    .changed = {{34, A::Fixed, {}, kRegistration}, {49, A::Sale}, {99, A::Fixed, {}, kTaxNumber}},
    .missing = {122, 123, 124},
    .extra = {{36, A::Fixed, {}, kLanSettings}},
});

// A few lines of a receipt; "ФИСКАЛЕН БОН", "КАФЕ ЕСПРЕСО", "ВОДА МИНЕРАЛНА", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "    \x94\x88\x91\x8A\x80\x8B\x85\x8D \x81\x8E\x8D\n"
    "\x8A\x80\x94\x85 \x85\x91\x8F\x90\x85\x91\x8E     2.40 \x81\n"
    "\x82\x8E\x84\x80 \x8C\x88\x8D\x85\x90\x80\x8B\x8D\x80   1.00 \x81\n"
    "\x8E\x81\x99\x8E             3.40\n"
    "\x82 \xA1\xB0\xAE\xA9           3.40\n";

// Tax groups by their Cyrillic letter in code page 1251 and in the printer's own code.
constexpr ModelRecord kJostel{
    .name = "jostel",
    .diagnostic = "JOSTEL,2.07BG 14Mar23 0915,5C21,01000000,JS004512,36004512",
    .tax_letters = {"\xC0\x80", "\xC1\x81", "\xC2\x82", "\xC3\x83", "\xC4\x84", "\xC5\x85", "\xC6\x86", "\xC7\x87"},
    .settings = "0,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 1207, .fiscal_receipts = 986, .closures = 45, .free_records = 1780},
    .last_closure_date = "100124",
    .numbers = {.record_digits = 4, .state_in_cents = false,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {.info = "P,33554432,1048576,1,45,150323,100124",
                .closure = "P,9,10-01-24 18:30:00,7B3E0A52",
                .text = kJournalText,
                .printed = "3"},
    .commands = kCommands.rows(),
    .last_record_time = "10-01-2024 18:30:00",
    // Fiscalised: tax number, serial and fiscal-memory numbers set (4.1, 4.2); fiscal memory
    // formatted, fiscal mode, tax rates entered (5.1, 5.3, 5.4).
    .status = {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A},
};

}  // namespace

const ModelRecord& jostel() { return kJostel; }

}  // namespace korvel::testing::models
