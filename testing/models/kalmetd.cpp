// The KalmetD printer. It names its tax groups by Latin or Cyrillic letters, takes departments up
// to 1200, has no sale with a unit of measure (49 and 52 refuse a "#"), takes the display sale
// (52) only with a quantity, and offers the commands 122 to 124.
#include "testing/family_commands.h"
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

constexpr family::CommandList kCommands;

// A few lines of a receipt; "КАСОВ БОН", "СИРЕНЕ", "0.450 кг x 12.00", "ОБЩА СУМА", "В брой".
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"
    "\x91\x88\x90\x85\x8D\x85           5.40 \x80\n"
    "0.450 \xAA\xA3 x 12.00\n"
    "\x8E\x81\x99\x80 \x91\x93\x8C\x80      5.40\n"
    "\x82 \xA1\xB0\xAE\xA9           5.40\n";

constexpr ModelRecord kKalmetD{
    .name = "kalmetd",
    .diagnostic = "KALMET-D,3.10BG 21Feb24 1030,A7C4,00000000,KD001804,54001804",
    .tax_letters = family::kLatinOrCyrillicTaxLetters,
    .settings = "2,2,BGN,11100000",
    .tax_rates = {0, 2000, 900, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 5120, .fiscal_receipts = 4388, .closures = 211, .free_records = 1614},
    .last_closure_date = "150224",
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {.info = "P,67108864,8912896,1,211,010123,150224",
                .closure = "P,24,15-02-24 21:05:00,9D04C6E1",
                .text = kJournalText,
                .printed = "24"},
    .commands = kCommands.rows(),
};

}  // namespace

const ModelRecord& kalmetd() { return kKalmetD; }

}  // namespace korvel::testing::models
