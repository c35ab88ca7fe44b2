// The Tessaro fiscal unit, which prints through an attached receipt printer. Unlike the Harvin it
// keeps no electronic journal: its commands 119 and 121 answer the number of the last document, and
// it knows the commands 120 (a document line) and 122 (document counters) but not 36. It sells
// without a unit of measure and takes the display sale (52) also without a quantity. It answers the
// reads of its registration data (34), number range (66), last fiscal-memory record (86, fixed) and
// tax number (99), and its status also says that the serial and fiscal numbers are set (5.5).
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

// "КОРВЕЛ ЕООД" in the printer's own letters.
constexpr std::string_view kTaxNumber = "175123456,\x8A\x8E\x90\x82\x85\x8B \x85\x8E\x8E\x84";

constexpr family::CommandList kCommands({
    .changed = {{34, A::Fixed, {}, "31-03-28,470,01-03-2024 10:00,175123456,31-03-2028"},
                {52, A::Sale, family::kSaleWithoutUnit},
                {66, A::Fixed, {}, "1,9999999,1"},
                {86, A::Fixed, {}, "01-03-2024 23:50:12"},
                {99, A::Fixed, {}, kTaxNumber},
                {119, A::LastDocument},
                {122, A::DocumentCounters}},
    .missing = {123, 124},
    .extra = {{120}, {121, A::LastDocument}},
});

constexpr ModelRecord kTessaro{
    .name = "tessaro",
    .diagnostic = "TESSARO,2.01 15Mar24,4B2E,00000000,TS123456,54123456",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 311, .fiscal_receipts = 244, .closures = 12, .free_records = 1825},
    .last_closure_date = "010324",
    .numbers = {.record_digits = 0, .state_in_cents = false,
                .receipt_invoice = ReceiptInvoice::MarkAndNumber},
    .journal = {},
    .commands = kCommands.rows(),
    // Fiscalised: tax number set, serial and fiscal-memory numbers programmed (4.1, 4.2); fiscal
    // memory formatted, fiscal mode, tax rates entered, serial and fiscal numbers set (5.1, 5.3,
    // 5.4, 5.5).
    .status = {0x80, 0x80, 0x80, 0x80, 0x86, 0xBA},
};

}  // namespace

const ModelRecord& tessaro() { return kTessaro; }

}  // namespace korvel::testing::models
