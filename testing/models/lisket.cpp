// The Lisket printer. Beside the Harvin it has no network settings (36) and knows the commands
// 122 to 124; it sells without a unit of measure, takes the display sale (52) only with a
// quantity, and writes the amounts of the receipt state with two decimals.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr DataForm kSale{.needs = "", .refuses = "#"};
constexpr DataForm kDisplaySale{.needs = "*", .refuses = "#"};

constexpr CommandRow kCommands[] = {
    {33}, {34}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale, kSale}, {50}, {51, A::Subtotal}, {52, A::Sale, kDisplaySale},
    {53, A::Payment}, {54}, {56, A::CloseFiscal}, {57}, {58},
    {60}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65, A::DayTotals}, {66}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {84}, {85}, {86}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103}, {105}, {106}, {107}, {108, A::DailyReport}, {109}, {110, A::DayPayments},
    {111}, {112}, {113, A::LastDocument}, {114}, {115}, {117, A::DailyReport}, {118, A::DailyReport},
    {119, A::Journal}, {122}, {123}, {124},
};

// A few lines of a receipt; "КАСОВА БЕЛЕЖКА", "СИРЕНЕ", "ХЛЯБ", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "   \x8A\x80\x91\x8E\x82\x80 \x81\x85\x8B\x85\x86\x8A\x80\n"
    "\x91\x88\x90\x85\x8D\x85          6.90 \x81\n"
    "\x95\x8B\x9F\x81            1.20 \x81\n"
    "\x8E\x81\x99\x8E             8.10\n"
    "\x82 \xA1\xB0\xAE\xA9           8.10\n";

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the
// printer's own code.
constexpr ModelRecord kLisket{
    .name = "lisket",
    .diagnostic = "LISKET,1.05BG 12Feb24 1030,7A1C,00000000,LK001234,44001234",
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 518, .fiscal_receipts = 402, .closures = 27, .free_records = 1810},
    .last_closure_date = "150124",
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {.info = "P,33554432,2097152,1,27,020124,150124",
                .closure = "P,14,15-01-24 19:05:00,9C04E1B7",
                .text = kJournalText,
                .printed = "4"},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& lisket() { return kLisket; }

}  // namespace korvel::testing::models
