// The Pyrrel printer. It names its tax groups by Latin or Cyrillic letters, has no network
// settings (36), no sale with a unit of measure (49 and 52 refuse a "#"), takes the display sale
// (52) only with a quantity, and offers no commands after 119.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

constexpr family::CommandList kCommands({.missing = {122, 123, 124}});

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
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {.info = "P,33554432,2097152,1,88,031023,050224",
                .closure = "P,12,05-02-24 19:10:00,51C0E7A3",
                .text = kJournalText,
                .printed = "12"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& pyrrel() { return kPyrrel; }

}  // namespace korvel::testing::models
