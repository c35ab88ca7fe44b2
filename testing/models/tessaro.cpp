// The Tessaro fiscal unit, which prints through an attached receipt printer. It keeps no
// electronic journal: its commands 119 and 121 answer the number of the last document, and it
// knows the commands 120 (a document line) and 122 (document counters). It sells without a unit
// of measure and takes the display sale (52) also without a quantity.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr family::CommandList kCommands({
    .changed = {{52, A::Sale, family::kSaleWithoutUnit}, {119, A::LastDocument}},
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
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& tessaro() { return kTessaro; }

}  // namespace korvel::testing::models
