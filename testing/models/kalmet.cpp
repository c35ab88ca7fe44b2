// The Kalmet printer. Beside the Harvin it knows commands 122 to 124 but not 36, writes the
// amounts of the receipt state with two decimals, has no sale with a unit of measure (49 and 52
// refuse a "#"), and takes the display sale (52) only with a quantity.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

constexpr family::CommandList kCommands;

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
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {.info = "P,33554432,2097152,1,27,010124,050224",
                .closure = "P,14,05-02-24 19:05:00,9C04D1E3",
                .text = kJournalText,
                .printed = "2"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& kalmet() { return kKalmet; }

}  // namespace korvel::testing::models
