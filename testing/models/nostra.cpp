// The Nostra cash register. It names its tax groups by Latin or Cyrillic letters, takes
// departments up to 60, has no sale with a unit of measure (49 and 52 refuse a "#"), takes the
// display sale (52) only with a quantity, and lacks the commands 34, 36, 41, 45, 84 and 122 to
// 124. Its answer to command 64 puts the result letter in an item of its own, which the shared
// last-closure answer does not, so 64 answers its status alone here; tests script it.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr DataForm kSale{.needs = "", .refuses = "#"};
constexpr DataForm kDisplaySale{.needs = "*", .refuses = "#"};

constexpr CommandRow kCommands[] = {
    {33}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {42}, {43}, {44}, {47},
    {48, A::OpenFiscal}, {49, A::Sale, kSale}, {50}, {51, A::Subtotal}, {52, A::Sale, kDisplaySale},
    {53, A::Payment}, {54}, {56, A::CloseFiscal}, {57}, {58},
    {60}, {61}, {62, A::DateTime}, {63}, {64}, {65, A::DayTotals}, {66}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {85}, {86}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103}, {105}, {106}, {107}, {108, A::DailyReport}, {109}, {110, A::DayPayments},
    {111}, {112}, {113, A::LastDocument}, {114}, {115}, {117, A::DailyReport}, {118, A::DailyReport},
    {119, A::Journal}, {255},
};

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
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "0,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 842, .fiscal_receipts = 701, .closures = 37, .free_records = 1788},
    .last_closure_date = "120124",
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {.info = "P,33554432,524288,1,37,010124,120124",
                .closure = "P,7,12-01-24 19:10:00,5E22B190",
                .text = kJournalText,
                .printed = "7"},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& nostra() { return kNostra; }

}  // namespace korvel::testing::models
